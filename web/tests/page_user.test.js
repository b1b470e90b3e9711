// The page driven as a user drives it, in Chromium: the mouse on the picture, the sliders,
// "Pause", a session saved and opened again, a lesson that waits.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const { launch, openPage, pageUrl } = require("./launch.js");

const NativeRun = path.resolve(process.env.VIVO_RUN || path.join(__dirname, "..", "..", "build", "app", "vivorazuv-run"));
const Examples = path.join(__dirname, "..", "..", "examples");

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser?.close();
});

async function freshPage() {
    const page = await openPage(browser, pageUrl());
    await page.waitForFunction(() => window.vivoPage !== undefined);
    return page;
}

const textOf = (page, selector) => page.$eval(selector, element => element.textContent);
const positionOf = (page, name) => page.$eval(`#${name}`, element => Number(element.getAttribute("aria-valuenow")));
const background = page => page.$eval("#VivoRazuv", element => getComputedStyle(element).backgroundColor);
const frameCount = page => page.evaluate(() => window.vivoPage.sim.frameCount());
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The picture as the canvas holds it, RGBA.
async function pictureOf(page) {
    return page.$eval("#ImagePaint", canvas =>
        Array.from(canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data));
}

// Where picture pixel (x, y) is on the screen.
async function onPicture(page, x, y) {
    const box = await (await page.$("#ImagePaint")).boundingBox();
    return [box.x + x + 0.5, box.y + y + 0.5];
}

async function thumbCentre(page, name) {
    const box = await (await page.$(`#${name} .thumb`)).boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
}

function nativeRun(script, cwd) {
    const run = spawnSync(NativeRun, ["--script", "-"], { input: script, encoding: "utf8", cwd });
    assert.equal(run.status, 0, run.stderr);
    return run.stdout;
}

test("a click while paused places a market that shows at once, black in its green ring", async () => {
    const page = await freshPage();
    assert.equal(await textOf(page, "#Label2"), "1");
    await page.click("#ButtonPause");
    const before = await pictureOf(page);
    await page.mouse.click(...(await onPicture(page, 150, 120)));
    assert.equal(await textOf(page, "#Label2"), "2");
    const shown = await pictureOf(page);
    const at = (picture, x, y) => picture.slice((y * 769 + x) * 4, (y * 769 + x) * 4 + 3);
    assert.deepEqual(at(shown, 150, 120), [0, 0, 0]);
    // The first market, drawn again by the same call, is red.
    assert.deepEqual(at(shown, 400, 300), [255, 0, 0]);
    // Nothing changes but the new disc, whose ellipse spans x 147…152 and y 117…122.
    const changed = [];
    for (let i = 0; i < shown.length; i += 4)
        if (shown[i] !== before[i] || shown[i + 1] !== before[i + 1] || shown[i + 2] !== before[i + 2])
            changed.push([(i / 4) % 769, Math.floor(i / 4 / 769)]);
    assert.ok(changed.length > 0);
    for (const [x, y] of changed)
        assert.ok(x >= 147 && x <= 152 && y >= 117 && y <= 122, `pixel ${x},${y} changed`);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test("a yellow share dragged to the thumb's end pulls the others down, label by label", async () => {
    const page = await freshPage();
    const [x, y] = await thumbCentre(page, "SB_AnzGelb");
    await page.mouse.move(x, y);
    await page.mouse.down();
    // One move far past the track's end: the dragged thumb stops at 100 − 7 = 93. From
    // 25/25/25 that balances, nested handler by nested handler, to 77/0/0.
    await page.mouse.move(x + 300, y, { steps: 1 });
    await page.mouse.up();
    const shares = { SB_AnzGelb: ["Lbl_AnzGelb", 77], SB_AnzGruen: ["Lbl_AnzGruen", 0], SB_AnzWeiss: ["Lbl_AnzWeiss", 0] };
    for (const [slider, [label, value]] of Object.entries(shares)) {
        assert.equal(await positionOf(page, slider), value, slider);
        assert.equal(await textOf(page, `#${label}`), String(value), label);
    }
    await page.close();
});

test("the keys and a typed value move a slider as on the desktop", async () => {
    const page = await freshPage();
    await page.focus("#SB_TRad");
    // From 40, range 1…200, page step 10.
    const keys = [["ArrowRight", 41], ["PageDown", 51], ["ArrowDown", 52], ["PageUp", 42], ["ArrowLeft", 41],
                  ["ArrowUp", 40], ["End", 200], ["PageDown", 200], ["Home", 1], ["ArrowLeft", 1]];
    for (const [key, expected] of keys) {
        await page.keyboard.press(key);
        assert.equal(await positionOf(page, "SB_TRad"), expected, key);
        assert.equal(await textOf(page, "#Lbl_TRad"), String(expected), key);
    }
    // A typed value is clamped to the range; Esc leaves the slider as it was.
    const typed = [["250", "Enter", 200], ["7", "Escape", 200], ["-3", "Enter", 1], ["33", "Enter", 33]];
    for (const [value, key, expected] of typed) {
        await page.click("#Lbl_TRad", { count: 2 });
        await page.keyboard.type(value);
        await page.keyboard.press(key);
        assert.equal(await positionOf(page, "SB_TRad"), expected, `${value} ${key}`);
    }
    await page.close();
});

test("Pause turns the window red and holds the frames; the second Pause goes on", async () => {
    const page = await freshPage();
    assert.equal(await background(page), "rgb(0, 0, 0)");
    await page.click("#ButtonPause");
    assert.equal(await background(page), "rgb(255, 0, 0)");
    const held = await frameCount(page);
    await sleep(300);
    assert.equal(await frameCount(page), held);
    await page.click("#ButtonPause");
    assert.equal(await background(page), "rgb(0, 0, 0)");
    await page.waitForFunction(held => window.vivoPage.sim.frameCount() > held, {}, held);
    await page.close();
});

// Chromium saves a download into `folder` under a temporary name first; the file once it
// is whole, as text or, with `encoding` null, as bytes.
async function downloaded(page, folder, name, encoding = "utf8") {
    const file = path.join(folder, name);
    for (let waited = 0; waited < 10000; waited += 50) {
        if (fs.existsSync(file))
            return fs.readFileSync(file, encoding);
        await sleep(50);
    }
    throw new Error(`no download ${name}`);
}

test("a session saved, opened again and played gives the desktop program's dump, and its picture", async () => {
    const page = await freshPage();
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vivo-download-"));
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
    await page.mouse.click(...(await onPicture(page, 200, 150)));
    await page.focus("#ScrollBar1");
    await page.keyboard.press("PageUp");
    await page.click("#CB_moveMarkt");
    await page.mouse.move(...(await onPicture(page, 420, 310)));
    await sleep(200);
    await page.click("#ButtonPause");
    await page.keyboard.down("Control");
    await page.keyboard.press("s");
    await page.keyboard.up("Control");
    const session = await downloaded(page, folder, "sitzung.txt");
    const saved = await page.evaluate(() => window.vivoPage.sim.dump());
    const desktop = nativeRun(`${session}dump\n`);
    assert.equal(saved, desktop);
    // "Bild speichern" is the picture the program's `png` writes of the same world.
    await page.click("#SavePicture");
    const picture = await downloaded(page, folder, "bild.png", null);
    nativeRun(`${session}png desktop.png\n`, folder);
    const differing = await page.evaluate(async (ours, theirs) => {
        const pixels = async bytes => {
            const image = new Image();
            image.src = `data:image/png;base64,${bytes}`;
            await image.decode();
            const canvas = new OffscreenCanvas(image.width, image.height);
            const context = canvas.getContext("2d");
            context.drawImage(image, 0, 0);
            return [image.width, image.height, context.getImageData(0, 0, image.width, image.height).data];
        };
        const [[w1, h1, a], [w2, h2, b]] = [await pixels(ours), await pixels(theirs)];
        if (w1 !== w2 || h1 !== h2)
            return `size ${w1}×${h1} against ${w2}×${h2}`;
        return a.findIndex((value, i) => value !== b[i]);
    }, picture.toString("base64"), fs.readFileSync(path.join(folder, "desktop.png")).toString("base64"));
    assert.equal(differing, -1);

    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#OpenSession")]);
    await chooser.accept([path.join(folder, "sitzung.txt")]);
    await page.waitForFunction(() => window.vivoPage.sim.playing());
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !window.vivoPage.sim.playing());
    assert.equal(await page.evaluate(() => window.vivoPage.sim.dump()), desktop);
    fs.rmSync(folder, { recursive: true, force: true });
    assert.deepEqual(page.errors, []);
    await page.close();
});

test("a lesson holds at its wait until Weiter, and Page Down goes on too", async () => {
    const page = await freshPage();
    const says = fs.readFileSync(path.join(Examples, "first-look.txt"), "utf8")
        .split("\n").filter(line => line.startsWith("say ")).map(line => line.slice(4));
    await page.select("#Lessons", "first-look.txt");
    const waiting = caption => page.waitForFunction(caption =>
        !document.querySelector("#Weiter").disabled && document.querySelector("#Bildunterschrift").textContent === caption,
        {}, caption);
    await waiting(says[1]);
    // Its first 200 frames ran, then the second caption, and the wait.
    assert.equal(await textOf(page, "#Bild"), "Bild: 200");
    await sleep(400);
    assert.equal(await frameCount(page), 200);
    await page.click("#Weiter");
    await waiting(says[2]);
    assert.equal(await frameCount(page), 201);
    assert.equal(await page.$eval("#CB_Lagerente", box => box.checked), true);
    // Past its last wait the lesson is over, and the frames run on as the user's own.
    await page.keyboard.press("PageDown");
    await page.waitForFunction(() => !window.vivoPage.sim.playing() && window.vivoPage.sim.frameCount() > 201);
    await page.close();
});

test("Neue Landschaft throws the landscape of the seed typed, which the session keeps", async () => {
    const page = await freshPage();
    await page.click("#ButtonPause");
    const seedField = "#Startwert";
    // A number past 32 bits, or none, leaves the seed before it.
    for (const [typed, kept] of [["12345", "12345"], ["4294967296", "12345"], ["zwölf", "12345"], ["4294967295", "4294967295"]]) {
        await page.click(seedField, { count: 3 });
        await page.keyboard.type(typed);
        await page.keyboard.press("Enter");
        assert.equal(await page.$eval(seedField, field => field.value), kept, typed);
    }
    await page.click("#NewLandscape");
    const session = await page.evaluate(() => window.vivoPage.sim.session("2026-12-18T00:00:00Z"));
    assert.match(session, /^landscape 4294967295$/m);
    assert.equal(await page.evaluate(() => window.vivoPage.sim.dump()), nativeRun(`${session}dump\n`));
    await page.close();
});
