// Debian's Chromium, headless, driven by puppeteer-core, which never downloads a browser:
// the one way every page test starts its browser.
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const Chromium = process.env.VIVO_CHROMIUM || "/usr/bin/chromium";
const Flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"];

// A browser with a profile of its own, removed again by `close()`. Chromium's sandbox
// refuses to start as root, so only there it goes without.
async function launch({ width = 1600, height = 1000 } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vivo-chromium-"));
    const args = [...Flags, `--user-data-dir=${profile}`];
    if (process.getuid && process.getuid() === 0)
        args.push("--no-sandbox");
    const browser = await puppeteer.launch({
        executablePath: Chromium,
        headless: true,
        args,
        defaultViewport: { width, height },
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

// A new tab on `url`; an error thrown in the page fails the test that reads `page.errors`.
async function openPage(browser, url) {
    const page = await browser.newPage();
    page.errors = [];
    page.on("pageerror", error => page.errors.push(error.message));
    await page.goto(url, { waitUntil: "load" });
    return page;
}

// The folder `./dev web` made, as a file:// address, and the page in it.
function webFolder() {
    const folder = path.resolve(process.env.VIVO_WEB_DIR || path.join(__dirname, "..", "..", "build", "web"));
    if (!fs.existsSync(path.join(folder, "index.html")))
        throw new Error(`no web build in ${folder}: run ./dev web, or name it in VIVO_WEB_DIR`);
    return folder;
}

function pageUrl(query = "") {
    return `file://${path.join(webFolder(), "index.html")}${query}`;
}

module.exports = { launch, openPage, webFolder, pageUrl };
