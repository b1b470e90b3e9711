// The web edition's speed in headless Chromium, beside the native frame in one sitting:
//   node bench/web_speed.js [WEB_DIR [NATIVE_BENCH]]
// WEB_DIR is the page's folder (./dev web: build/web), NATIVE_BENCH the native benchmarks
// (build/bench/vivorazuv_bench; a Release build is the one to quote). Prints
//  - frames run per second of wall time by the page itself, at its start pace (unbegrenzt,
//    as the desktop starts) and at a few others, and how often the picture reached the canvas;
//  - the frame's cost in the page (one market, markets moving, as BM_Frame/1) against
//    BM_Frame/1 natively, the best of several rounds each.
// Needs web/node_modules (npm ci in web/), which holds puppeteer-core.
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const { launch, openPage } = require(path.join(__dirname, "..", "web", "tests", "launch.js"));

const Root = path.join(__dirname, "..");
const WebDir = path.resolve(process.argv[2] || path.join(Root, "build", "web"));
const NativeBench = path.resolve(process.argv[3] || path.join(Root, "build", "bench", "vivorazuv_bench"));
const Seconds = 3;
const Rounds = 5;

function nativeFrameMicroseconds() {
    const run = spawnSync(NativeBench, ["--benchmark_filter=^BM_Frame/1$", `--benchmark_repetitions=${Rounds}`,
                                        "--benchmark_format=json"], { encoding: "utf8", maxBuffer: 1 << 24 });
    if (run.status !== 0)
        throw new Error(`${NativeBench}: ${run.stderr}`);
    // Counters it cannot work out come as NaN, which JSON has not.
    const runs = JSON.parse(run.stdout.replace(/\bNaN\b/g, "null")).benchmarks.filter(b => b.run_type === "iteration");
    return Math.min(...runs.map(b => b.real_time));
}

// The page's own loop, left alone for a while at `fps` (null: the page's start pace).
async function pageRate(browser, fps) {
    const page = await openPage(browser, `file://${path.join(WebDir, "index.html")}`);
    await page.waitForFunction(() => window.vivoPage !== undefined);
    const rate = await page.evaluate(async (fps, seconds) => {
        const p = window.vivoPage;
        if (fps !== null) {
            const index = p.companion.paces.findIndex(pace => pace.fps === fps);
            p.companion.paceSlider.value = String(index);
            p.companion.paceSlider.dispatchEvent(new Event("input"));
        }
        let pictures = 0;
        const put = p.context.putImageData.bind(p.context);
        p.context.putImageData = (...args) => {
            ++pictures;
            put(...args);
        };
        await new Promise(resolve => setTimeout(resolve, 500));
        const frames0 = p.sim.frameCount();
        const pictures0 = pictures;
        const t0 = performance.now();
        await new Promise(resolve => setTimeout(resolve, seconds * 1000));
        const elapsed = (performance.now() - t0) / 1000;
        return { frames: (p.sim.frameCount() - frames0) / elapsed, pictures: (pictures - pictures0) / elapsed };
    }, fps, Seconds);
    await page.close();
    return rate;
}

async function pageFrameMicroseconds(browser) {
    const page = await openPage(browser, `file://${path.join(WebDir, "index.html")}?run=`);
    await page.waitForSelector("#output[data-status]");
    const best = await page.evaluate(async rounds => {
        const core = await createVivoRazuv();
        const sim = new core.Simulation(0);
        sim.check("CB_moveMarkt", true);
        sim.frames(5);
        let best = Infinity;
        for (let round = 0; round < rounds; ++round) {
            const frames = 1000;
            const t0 = performance.now();
            sim.frames(frames);
            best = Math.min(best, (performance.now() - t0) * 1000 / frames);
        }
        sim.delete();
        return best;
    }, Rounds);
    await page.close();
    return best;
}

(async () => {
    const browser = await launch();
    try {
        const native = nativeFrameMicroseconds();
        const inPage = await pageFrameMicroseconds(browser);
        console.log(`frame: page ${inPage.toFixed(1)} µs, native BM_Frame/1 ${native.toFixed(1)} µs, ` +
                    `ratio ${(inPage / native).toFixed(2)}`);
        for (const fps of [null, 0, 50, 1000]) {
            const rate = await pageRate(browser, fps);
            const name = fps === null ? "start pace" : fps === 0 ? "unbegrenzt" : `${fps} Bilder/s`;
            console.log(`page at ${name}: ${rate.frames.toFixed(0)} frames/s, ` +
                        `${rate.pictures.toFixed(0)} pictures/s on the canvas`);
        }
    } finally {
        await browser.close();
    }
})();
