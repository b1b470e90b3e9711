// The page held to the native program: the fixtures and the lessons through ?run=, whose
// output must be the program's byte for byte, and the picture in each view, pixel for pixel
// the program's PNG.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const { launch, openPage, pageUrl } = require("./launch.js");

const Root = path.join(__dirname, "..", "..");
const NativeRun = path.resolve(process.env.VIVO_RUN || path.join(Root, "build", "app", "vivorazuv-run"));

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser?.close();
});

// The program's run in a folder of its own, where its pictures go.
function native(script) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vivo-native-"));
    try {
        fs.writeFileSync(path.join(folder, "run.txt"), script);
        const run = spawnSync(NativeRun, ["--script", "run.txt"], { cwd: folder, encoding: "buffer" });
        const pictures = {};
        for (const name of fs.readdirSync(folder).filter(name => name.endsWith(".png")))
            pictures[name] = rgbaOf(path.join(folder, name));
        return { status: run.status, output: run.stdout.toString("utf8"), pictures };
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

// A PNG's pixels as RGBA bytes, read by Debian's ImageMagick.
function rgbaOf(file) {
    const read = spawnSync("/usr/bin/convert", [file, "-depth", "8", "rgba:-"], { encoding: "buffer", maxBuffer: 1 << 26 });
    assert.equal(read.status, 0, read.stderr.toString());
    return read.stdout;
}

async function pageRun(script) {
    const page = await openPage(browser, pageUrl(`?run=${encodeURIComponent(script)}`));
    try {
        await page.waitForSelector("#output[data-status]", { timeout: 120000 });
        return await page.$eval("#output", output => ({
            status: Number(output.getAttribute("data-status")),
            output: output.textContent,
        }));
    } finally {
        assert.deepEqual(page.errors, []);
        await page.close();
    }
}

const scripts = [
    ...fs.readdirSync(path.join(Root, "tests", "fixtures")).filter(name => name.endsWith(".txt"))
        .map(name => path.join("tests", "fixtures", name)),
    ...fs.readdirSync(path.join(Root, "examples")).filter(name => name.endsWith(".txt"))
        .map(name => path.join("examples", name)),
].sort();

for (const file of scripts) {
    test(`?run= of ${file} prints what the program prints`, async () => {
        const script = fs.readFileSync(path.join(Root, file), "utf8");
        const expected = native(script);
        const got = await pageRun(script);
        assert.equal(got.status, expected.status);
        assert.ok(got.output === expected.output, `the page's output differs from the program's:\n${got.output}`);
    });
}

// The same steps as the program's script, each view's picture taken as the page takes it to
// its canvas: the core's RGBA bytes through ImageData, read back from a canvas. A view shows
// with the next frame; each of the three pictures differs from the others.
const views = [
    { name: "land use", box: null, png: "landuse.png" },
    { name: "distances", box: "CB_Distanz", png: "distance.png" },
    { name: "rents", box: "CB_Lagerente", png: "rent.png" },
];

test("the picture after 300 frames, in each of the three views, is the program's PNG", async () => {
    const script = ["frames 300"];
    for (const view of views) {
        if (view.box)
            script.push(`check ${view.box} 1`, "frames 1");
        script.push(`png ${view.png}`);
        if (view.box)
            script.push(`check ${view.box} 0`);
    }
    const expected = native(script.join("\n") + "\n");
    const page = await openPage(browser, pageUrl(`?run=${encodeURIComponent("")}`));
    try {
        await page.waitForSelector("#output[data-status]");
        const pictures = await page.evaluate(async views => {
            const core = await createVivoRazuv();
            const sim = new core.Simulation(0);
            sim.frames(300);
            const canvas = document.createElement("canvas");
            canvas.width = sim.pictureWidth();
            canvas.height = sim.pictureHeight();
            const context = canvas.getContext("2d");
            const taken = {};
            for (const view of views) {
                if (view.box) {
                    sim.check(view.box, true);
                    sim.frames(1);
                }
                const bytes = sim.picture();
                const pixels = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length);
                context.putImageData(new ImageData(pixels, canvas.width, canvas.height), 0, 0);
                const read = context.getImageData(0, 0, canvas.width, canvas.height).data;
                let text = "";
                for (let i = 0; i < read.length; i += 8192)
                    text += String.fromCharCode(...read.subarray(i, i + 8192));
                taken[view.png] = btoa(text);
                if (view.box)
                    sim.check(view.box, false);
            }
            sim.delete();
            return taken;
        }, views);
        const shown = new Set(Object.values(expected.pictures).map(p => p.toString("base64")));
        assert.equal(shown.size, views.length, "the three views show three pictures");
        for (const view of views) {
            const got = Buffer.from(pictures[view.png], "base64");
            const want = expected.pictures[view.png];
            assert.ok(want, `the program wrote no ${view.png}`);
            assert.equal(got.length, want.length, view.name);
            let differing = 0;
            for (let i = 0; i < got.length; ++i)
                differing += got[i] !== want[i];
            assert.equal(differing, 0, `${view.name}: ${differing} bytes differ`);
        }
    } finally {
        assert.deepEqual(page.errors, []);
        await page.close();
    }
});
