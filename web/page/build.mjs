// Builds the page into one folder: index.html, page.css, run_hook.js and page.js, the one
// bundle of the page's modules, uPlot and the lessons of examples/. `npm run build -- FOLDER`.
import * as esbuild from "esbuild";
import { copyFile, mkdir, readFile, readdir, writeFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";
import path from "node:path";

const here = path.dirname(fileURLToPath(import.meta.url));
const web = path.dirname(here);
const examples = path.join(web, "..", "examples");
const out = path.resolve(process.argv[2] ?? path.join(web, "..", "build", "web-page"));

// The lessons as the page's menu offers them, each by the first line of its file.
const lessons = {
    name: "lessons",
    setup(build) {
        build.onResolve({ filter: /^lessons$/ }, () => ({ path: examples, namespace: "lessons" }));
        build.onLoad({ filter: /.*/, namespace: "lessons" }, async () => {
            const files = (await readdir(examples)).filter(name => name.endsWith(".txt")).sort();
            const list = await Promise.all(files.map(async file => {
                const text = await readFile(path.join(examples, file), "utf8");
                const title = text.split("\n", 1)[0].replace(/^#\s*/, "").trim() || file;
                return { file, title, text };
            }));
            return { contents: `export default ${JSON.stringify(list)};`, loader: "js",
                     watchFiles: files.map(file => path.join(examples, file)) };
        });
    },
};

// uPlot's licence asks for its notice in every copy; it is the opening comment of its file.
const chartSource = await readFile(path.join(web, "node_modules", "uplot", "dist", "uPlot.esm.js"), "utf8");
const chartNotice = chartSource.slice(0, chartSource.indexOf("*/") + 2);

await mkdir(out, { recursive: true });
await esbuild.build({
    entryPoints: [path.join(here, "src", "main.js")],
    bundle: true,
    format: "iife",
    target: "es2020",
    minify: true,
    legalComments: "inline",
    banner: { js: chartNotice },
    outfile: path.join(out, "page.js"),
    plugins: [lessons],
    logLevel: "warning",
});
const chartStyle = await readFile(path.join(web, "node_modules", "uplot", "dist", "uPlot.min.css"), "utf8");
const pageStyle = await readFile(path.join(here, "page.css"), "utf8");
await writeFile(path.join(out, "page.css"), `${chartStyle}\n${pageStyle}`);
// The check hook stays a file of its own: it runs before the page's bundle and without it.
for (const file of ["index.html", "run_hook.js"])
    await copyFile(path.join(here, file), path.join(out, file));
