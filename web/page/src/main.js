import { textLookup, fillTexts } from "./texts.js";
import { TMainPanel } from "./main_panel.js";
import { TCompanion } from "./companion.js";
import { TCharts } from "./charts.js";
import { TSessions } from "./sessions.js";

// The frames of one animation frame run for at most this long, so that the picture and
// the charts still reach the screen some 60 times a second.
const FrameBudget = 10;
const FigureInterval = 50;

class TPage {
    constructor(core) {
        this.core = core;
        this.texts = JSON.parse(core.texts());
        this.text = textLookup(this.texts);
        this.sim = new core.Simulation(0);
        this.sim.watchStatistics(true);
        fillTexts(document, this.text);
        document.title = this.text("windowTitle");

        this.canvas = document.querySelector("#ImagePaint");
        this.context = this.canvas.getContext("2d");
        const act = action => this.act(action);
        this.panel = new TMainPanel(document.querySelector("#VivoRazuv"), this.sim, this.text, act);
        this.companion = new TCompanion(document, this.sim, core, this.text, {
            step: () => this.act(() => this.step()),
            newLandscape: seed => this.act(() => this.sim.landscape(seed)),
            goOn: () => this.act(() => this.sim.goOn()),
        });
        this.charts = new TCharts(document.querySelector("#CourseChart"), document.querySelector("#RentChart"),
                                  this.sim, this.text, value => core.germanNumber(value));
        this.sessions = new TSessions(document, this.sim, this.text, {
            play: (script, name) => this.play(script, name),
            tell: message => this.tell(message),
        });
        this.skipButton = document.querySelector("#SkipReplay");
        this.nextFigures = 0;
        this.picture();
        this.menu();
        this.keys();
        this.watchMouse();
        this.showAll();
        this.fitToScreen();
    }

    run() {
        requestAnimationFrame(now => this.tick(now));
    }

    // A screen narrower than the window, a tablet's or a phone's, gets it smaller as a whole,
    // so that its layout stays the desktop's.
    fitToScreen() {
        const main = document.querySelector("#VivoRazuv");
        const fit = () => {
            const width = document.documentElement.clientWidth - 12;
            main.style.zoom = String(Math.min(1, width / main.offsetWidth));
        };
        addEventListener("resize", fit);
        fit();
    }

    // A user's action, then everything it may have changed shown at once, the picture too:
    // a market placed while paused shows before the next frame.
    act(action) {
        action();
        this.picture();
        this.showAll();
    }

    step() {
        // A running simulation pauses first, as "Pause" does, so that the frame stays.
        if (!this.sim.paused())
            this.sim.press("ButtonPause");
        this.sim.step();
    }

    play(script, name) {
        const error = this.sim.openSession(script, name);
        if (error) {
            this.tell(error);
            return;
        }
        this.skipButton.disabled = false;
        this.playbackState = null;
        this.picture();
        this.showAll();
    }

    tell(message) {
        document.querySelector("#MessageText").textContent = message;
        document.querySelector("#MessageDialog").showModal();
    }

    tick(now) {
        let changed = false;
        if (this.sim.playing()) {
            this.playSome();
            changed = true;
        } else if (!this.sim.paused()) {
            changed = this.sim.runFor(performance.now(), FrameBudget) > 0;
        }
        if (changed) {
            this.picture();
            this.showAll();
        }
        this.showObservations(now);
        requestAnimationFrame(next => this.tick(next));
    }

    // The playback's idle calls until it waits for the next animation frame; its title and
    // lesson change with them.
    playSome() {
        const deadline = performance.now() + FrameBudget;
        let state;
        do
            state = JSON.parse(this.sim.playbackIdle(performance.now()));
        while (!state.done && state.playing && performance.now() < deadline);
        this.playbackState = state;
        if (!state.playing)
            this.playbackEnded();
    }

    playbackEnded() {
        this.playbackState = null;
        this.skipButton.disabled = true;
        const skipped = this.sim.skippedOutputs();
        if (skipped > 0)
            this.tell(this.text("playback.skippedOutputs").replace("%1", this.core.germanNumber(skipped)));
    }

    showAll() {
        this.panel.refresh();
        this.companion.showFrame();
        const state = this.playbackState;
        document.title = state ? state.title : this.text("windowTitle");
        this.companion.showLesson(state ? state.lesson : { shown: false });
        this.figuresStale = true;
        this.chartsStale = true;
    }

    // The figures and the legend follow at most 20 times a second, the charts at their own pace.
    showObservations(now) {
        if (this.figuresStale && now >= this.nextFigures) {
            this.figuresStale = false;
            this.nextFigures = now + FigureInterval;
            this.companion.showFigures();
            this.companion.showLegend();
        }
        if (this.chartsStale && this.charts.due(now)) {
            this.chartsStale = false;
            this.charts.show(now);
        }
    }

    // The last shown frame, straight from the core's RGBA bytes.
    picture() {
        const bytes = this.sim.picture();
        const width = this.sim.pictureWidth();
        const height = this.sim.pictureHeight();
        const pixels = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length);
        this.context.putImageData(new ImageData(pixels, width, height), 0, 0);
    }

    menu() {
        const on = (id, action) => document.querySelector(id).addEventListener("click", action);
        on("#SaveSession", () => this.sessions.save());
        on("#OpenSession", () => this.sessions.open());
        on("#SavePicture", () => this.sessions.savePicture(this.canvas));
        on("#NewLandscape", () => this.companion.newLandscape());
        on("#SkipReplay", () => this.act(() => this.sim.skipToEnd()));
        on("#Help", () => this.help());
        this.pictureMenu();
    }

    // The right button on the picture offers the menu's actions, as on the desktop.
    pictureMenu() {
        const menu = document.querySelector("#PictureMenu");
        const entries = [...document.querySelectorAll("#menu button")];
        this.canvas.addEventListener("contextmenu", event => {
            event.preventDefault();
            menu.replaceChildren(...entries.map(entry => {
                const item = document.createElement("button");
                item.setAttribute("role", "menuitem");
                item.textContent = entry.textContent;
                item.disabled = entry.disabled;
                item.addEventListener("click", () => entry.click());
                return item;
            }));
            menu.style.left = `${event.clientX}px`;
            menu.style.top = `${event.clientY}px`;
            menu.hidden = false;
        });
        const close = () => {
            menu.hidden = true;
        };
        document.addEventListener("click", close);
        document.addEventListener("keydown", event => {
            if (event.key === "Escape")
                close();
        });
    }

    help() {
        const frame = document.querySelector("#HelpText");
        if (!frame.srcdoc)
            frame.srcdoc = this.text("help");
        document.querySelector("#HelpDialog").showModal();
    }

    // The desktop's shortcuts. Page Down goes on in a waiting lesson wherever the focus is,
    // and keeps its meaning for a slider otherwise.
    keys() {
        const shortcuts = {
            s: () => this.sessions.save(),
            o: () => this.sessions.open(),
            e: () => this.sessions.savePicture(this.canvas),
            n: () => this.companion.newLandscape(),
        };
        document.addEventListener("keydown", event => {
            let action = null;
            if (event.key === "PageDown" && this.playbackState?.lesson.waiting)
                action = () => this.act(() => this.sim.goOn());
            else if (event.key === "Escape" && this.sim.playing() && !event.target.classList.contains("value-entry"))
                action = () => this.act(() => this.sim.skipToEnd());
            else if (event.key === "F1")
                action = () => this.help();
            else if (event.ctrlKey && !event.shiftKey && !event.altKey)
                action = shortcuts[event.key.toLowerCase()] ?? null;
            if (!action)
                return;
            event.preventDefault();
            event.stopPropagation();
            action();
        }, true);
    }

    // Moves in picture pixels, outside the picture too while a left press made in it is
    // held; a left press and release in the picture places a market.
    watchMouse() {
        const canvas = this.canvas;
        let pressed = false;
        let last = null;
        const at = event => {
            const box = canvas.getBoundingClientRect();
            return [Math.floor(((event.clientX - box.left) * canvas.width) / box.width),
                    Math.floor(((event.clientY - box.top) * canvas.height) / box.height)];
        };
        const move = event => {
            const [x, y] = at(event);
            if (last && last[0] === x && last[1] === y)
                return;
            last = [x, y];
            // A move changes nothing shown; the next frame shows what it does.
            this.sim.mouse(x, y);
        };
        canvas.addEventListener("pointermove", move);
        canvas.addEventListener("pointerdown", event => {
            if (event.button !== 0)
                return;
            move(event);
            pressed = true;
            canvas.setPointerCapture(event.pointerId);
        });
        canvas.addEventListener("pointerup", event => {
            if (event.button !== 0 || !pressed)
                return;
            pressed = false;
            const [x, y] = at(event);
            if (x >= 0 && y >= 0 && x < canvas.width && y < canvas.height)
                this.act(() => this.sim.click());
        });
    }
}

async function start() {
    // The check hook owns the page when the address asks for a run.
    if (window.vivoRunHook === true || new URLSearchParams(location.search).has("run"))
        return;
    const core = await createVivoRazuv();
    const page = new TPage(core);
    window.vivoPage = page;
    // A session in the address plays from the first frame, as `vivorazuv FILE` does.
    await page.sessions.fromAddress(location);
    page.run();
}

start();
