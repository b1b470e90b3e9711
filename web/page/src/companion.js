import { withArgument } from "./texts.js";

// What the desktop's companion window shows: the pace, "Schritt" and the frame counter,
// the landscape's seed, a lesson's caption, the figures and the legend of the picture.
export class TCompanion {
    constructor(root, sim, core, text, { step, newLandscape, goOn }) {
        Object.assign(this, { root, sim, core, text });
        this.paces = JSON.parse(core.texts()).paces;
        this.paceSlider = root.querySelector("#PaceSlider");
        this.paceName = root.querySelector("#PaceName");
        this.paceSlider.max = String(this.paces.length - 1);
        this.paceSlider.value = String(this.paces.length - 1);
        this.paceSlider.addEventListener("input", () => this.paceChanged());
        this.paceChanged();
        root.querySelector("#Schritt").addEventListener("click", step);
        this.frameLabel = root.querySelector("#Bild");

        this.seedField = root.querySelector("#Startwert");
        this.seed = freshSeed();
        this.seedField.value = String(this.seed);
        this.seedField.addEventListener("change", () => this.seedTyped());
        root.querySelector("#Zufaellig").addEventListener("click", () => this.setSeed(freshSeed()));
        this.newLandscape = () => newLandscape(this.seed);

        this.lessonBox = root.querySelector("#Lektion");
        this.lessonHeading = root.querySelector("#LessonHeading");
        this.lessonCaption = root.querySelector("#Bildunterschrift");
        this.goOnButton = root.querySelector("#Weiter");
        this.goOnButton.addEventListener("click", goOn);

        this.figureTable = root.querySelector("#FigureTable");
        this.figureCells = [];
        this.legendBody = root.querySelector("#LegendBody");
        this.legendShown = "";
    }

    pace() {
        return this.paces[Number(this.paceSlider.value)].fps;
    }

    paceChanged() {
        this.paceName.textContent = this.paces[Number(this.paceSlider.value)].name;
        this.sim.setPace(this.pace(), performance.now());
    }

    // A seed the user typed: a whole number from 0 to 4294967295, else the one before stays.
    seedTyped() {
        const typed = this.seedField.value.trim();
        const value = Number(typed);
        if (/^\d{1,10}$/.test(typed) && value <= 0xffffffff)
            this.setSeed(value);
        else
            this.seedField.value = String(this.seed);
    }

    setSeed(seed) {
        this.seed = seed;
        this.seedField.value = String(seed);
    }

    showFrame() {
        this.frameLabel.textContent = withArgument(this.text("frameLabel"), this.core.germanNumber(this.sim.frameCount()));
    }

    showLesson(lesson) {
        this.lessonBox.hidden = !lesson.shown;
        if (!lesson.shown)
            return;
        const heading = this.text("lesson.heading");
        this.lessonHeading.textContent = lesson.waiting ? `${heading} – ${this.text("lesson.waitingNote")}` : heading;
        this.lessonCaption.textContent = lesson.caption;
        this.goOnButton.disabled = !lesson.waiting;
    }

    showFigures() {
        const figures = JSON.parse(this.sim.figures());
        if (this.figureCells.length !== figures.length) {
            this.figureTable.replaceChildren();
            this.figureCells = figures.map(figure => {
                const row = this.figureTable.insertRow();
                row.title = figure.tooltip;
                row.dataset.key = figure.key;
                row.insertCell().textContent = figure.captionWithUnit;
                return row.insertCell();
            });
        }
        figures.forEach((figure, i) => {
            this.figureCells[i].textContent = figure.text;
        });
    }

    // Drawn anew only when it says something else: it follows the view and the sliders.
    showLegend() {
        const json = this.sim.legend();
        if (json === this.legendShown)
            return;
        this.legendShown = json;
        const legend = JSON.parse(json);
        const body = this.legendBody;
        body.replaceChildren();
        body.title = legend.explanation;
        add(body, "p", "rule").textContent = legend.rule;
        for (const scale of legend.scales) {
            const block = add(body, "div", "scale");
            add(block, "div", "caption").textContent = scale.caption;
            add(block, "div", "bar").style.background = `linear-gradient(to right, ${scale.colours.join(", ")})`;
            const ends = add(block, "div", "ends");
            add(ends, "span").textContent = scale.fromText;
            add(ends, "span").textContent = scale.toText;
            if (scale.note)
                add(block, "div", "note").textContent = scale.note;
        }
        if (legend.showsUnplanted)
            swatch(body, "", legend.unplantedCaption);
        swatch(body, "market", legend.marketCaption);
    }
}

function add(parent, tag, className) {
    const element = document.createElement(tag);
    if (className)
        element.className = className;
    parent.append(element);
    return element;
}

function swatch(parent, kind, caption) {
    const row = add(parent, "div", "scale");
    add(row, "span", `swatch ${kind}`);
    add(row, "span").textContent = caption;
}

// From the machine's source of randomness, which leaves the simulation's draws alone.
function freshSeed() {
    return crypto.getRandomValues(new Uint32Array(1))[0];
}
