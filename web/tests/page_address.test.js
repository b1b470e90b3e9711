// A session handed to the page by its address or dropped onto it, as a teacher hands out a
// lesson: played as the desktop program plays it, and one of another site refused.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const { launch, openPage, pageUrl, webFolder } = require("./launch.js");

const NativeRun = path.resolve(process.env.VIVO_RUN || path.join(__dirname, "..", "..", "build", "app", "vivorazuv-run"));
const Session = "click 150 120\nframes 40\nslider SB_TranspKost3 9\nframes 25\npress ButtonPause\n";

let browser;
let server;
let site;
before(async () => {
    browser = await launch();
    // The page as a static web server offers it, with a session beside it.
    const folder = webFolder();
    server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname).slice(1);
        if (name === "lesson.txt") {
            response.end(Session);
            return;
        }
        const file = path.join(folder, path.basename(name || "index.html"));
        if (!fs.existsSync(file)) {
            response.statusCode = 404;
            response.end();
            return;
        }
        response.setHeader("Content-Type", file.endsWith(".html") ? "text/html; charset=utf-8"
            : file.endsWith(".css") ? "text/css" : "text/javascript");
        fs.createReadStream(file).pipe(response);
    });
    await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
    site = `http://127.0.0.1:${server.address().port}`;
});
after(async () => {
    await browser?.close();
    server?.close();
});

function nativeDump(script) {
    const run = spawnSync(NativeRun, ["--script", "-"], { input: `${script}dump\n`, encoding: "utf8" });
    assert.equal(run.status, 0, run.stderr);
    return run.stdout;
}

async function playedDump(page) {
    // The session ends paused, as nothing else here pauses.
    await page.waitForFunction(() => window.vivoPage !== undefined && window.vivoPage.sim.paused() &&
                                     !window.vivoPage.sim.playing());
    return page.evaluate(() => window.vivoPage.sim.dump());
}

test("a session in the address, of the page's own site or as #script=, plays as the desktop plays it", async () => {
    const expected = nativeDump(Session);
    for (const url of [`${site}/index.html?session=lesson.txt`,
                       `${site}/index.html#script=${encodeURIComponent(Session)}`,
                       pageUrl(`#script=${encodeURIComponent(Session)}`)]) {
        const page = await openPage(browser, url);
        assert.equal(await playedDump(page), expected, url);
        assert.deepEqual(page.errors, [], url);
        await page.close();
    }
});

test("a session of another site is refused, and the message names it", async () => {
    const foreign = "http://example.invalid/lesson.txt";
    const page = await openPage(browser, `${site}/index.html?session=${encodeURIComponent(foreign)}`);
    await page.waitForFunction(() => document.querySelector("#MessageDialog").open);
    assert.match(await page.$eval("#MessageText", element => element.textContent), /example\.invalid\/lesson\.txt/);
    assert.equal(await page.evaluate(() => window.vivoPage.sim.playing()), false);
    assert.equal(await page.$eval("#Label2", element => element.textContent), "1");
    await page.close();
});

test("a session file dropped onto the page plays", async () => {
    const page = await openPage(browser, pageUrl());
    await page.waitForFunction(() => window.vivoPage !== undefined);
    await page.evaluate(text => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([text], "sitzung.txt", { type: "text/plain" }));
        for (const type of ["dragenter", "dragover", "drop"])
            document.body.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, Session);
    assert.equal(await playedDump(page), nativeDump(Session));
    assert.equal(await page.$eval("#DropZone", zone => zone.hidden), true);
    await page.close();
});
