import { TSliderView } from "./slider.js";
import { openValueEntry } from "./value_entry.js";

// The main window's controls in its tab order, at the desktop window's pixels (left, top,
// width) within its client area. A slider row names its caption label and value label.
const Controls = [
    { slider: "ScrollBar1", at: [630, 505], caption: [630, 485, "left"], value: [702, 485], label: "Label_Radius" },
    { button: "Button2", at: [630, 527, 97], onMouseUp: true },
    { check: "CB_moveMarkt", at: [6, 492, 97] },
    { button: "ButtonPause", at: [502, 519, 75] },
    { check: "CB_Distanz", at: [6, 510, 109] },
    { products: true },
    { check: "CB_Lagerente", at: [6, 528, 145] },
    { button: "B_delMarkt", at: [502, 495, 75] },
    { slider: "SB_TRad", at: [144, 490], caption: [146, 475, "left"], value: [216, 475], label: "Lbl_TRad" },
    { slider: "SB_AnzGelb", at: [384, 490], caption: [343, 493, "right"], value: [353, 493], label: "Lbl_AnzGelb" },
    { slider: "SB_AnzGruen", at: [384, 508], caption: [343, 511, "right"], value: [353, 511], label: "Lbl_AnzGruen" },
    { slider: "SB_AnzWeiss", at: [384, 526], caption: [343, 529, "right"], value: [353, 529], label: "Lbl_AnzWeiss" },
];

// The product boxes: where each stands, where its caption labels end, its value labels
// and sliders begin; the rows are each product's yield, cost, price and transport cost.
const ProductBoxes = [
    { id: "GroupBox2", box: [6, 552, 235, 91], captionEnd: 97, value: 104, slider: 132, suffix: "" },
    { id: "GroupBox3", box: [252, 552, 235, 91], captionEnd: 98, value: 104, slider: 132, suffix: "2" },
    { id: "GroupBox4", box: [504, 552, 277, 91], captionEnd: 98, value: 112, slider: 148, suffix: "3" },
];
const ProductRows = ["SB_AnbauErtr", "SB_ErzeugKost", "SB_MarktPr", "SB_TranspKost"];
const ProductRowTops = [16, 34, 52, 70];

function place(element, left, top, width) {
    element.style.left = `${left}px`;
    element.style.top = `${top}px`;
    if (width !== undefined)
        element.style.width = `${width}px`;
    return element;
}

function make(tag, className, parent) {
    const element = document.createElement(tag);
    if (className)
        element.className = className;
    parent.append(element);
    return element;
}

// A caption label standing left of `x`, or beginning at it.
function caption(parent, text, x, top, side) {
    const label = make("span", "label", parent);
    label.textContent = text;
    place(label, x, top);
    if (side === "right")
        label.style.transform = "translateX(-100%)";
    return label;
}

export class TMainPanel {
    // `act(f)` runs an action of the user on the simulation and shows what it changed.
    constructor(root, sim, text, act) {
        Object.assign(this, { root, sim, act });
        this.sliders = new Map();
        this.valueLabels = new Map();
        this.checks = new Map();
        const controls = root.querySelector("#controls");
        for (const control of Controls) {
            if (control.products)
                ProductBoxes.forEach((box, product) => this.productBox(controls, box, text("productBoxes." + product), text));
            else if (control.slider)
                this.sliderRow(controls, control, text);
            else if (control.button)
                this.button(controls, control, text);
            else
                this.checkBox(controls, control, text);
        }
        this.marketCount = root.querySelector("#Label2");
    }

    productBox(parent, spec, title, text) {
        const box = make("div", "group", parent);
        box.id = spec.id;
        const [left, top, width, height] = spec.box;
        place(box, left, top, width).style.height = `${height}px`;
        make("span", "caption", box).textContent = title;
        ProductRows.forEach((row, i) => {
            const name = row + spec.suffix;
            const labelTop = ProductRowTops[i] + 3;
            this.sliderRow(box, {
                slider: name,
                at: [spec.slider, ProductRowTops[i]],
                caption: [spec.captionEnd, labelTop, "right"],
                value: [spec.value, labelTop],
                label: "Lbl" + name.slice(2),
                valueWidth: spec.slider - spec.value,
            }, text);
        });
    }

    sliderRow(parent, spec, text) {
        const [x, top, side] = spec.caption;
        caption(parent, text("sliders." + spec.slider), x, top, side);
        const value = make("span", "label value", parent);
        value.id = spec.label;
        place(value, spec.value[0], spec.value[1], spec.valueWidth ?? 24);
        const element = make("div", "", parent);
        element.id = spec.slider;
        place(element, spec.at[0], spec.at[1]);
        const name = spec.slider;
        const sim = this.sim;
        const view = new TSliderView(element, {
            minimum: sim.sliderMinimum(name),
            maximum: sim.sliderMaximum(name),
            pageStep: sim.sliderPageStep(name),
            pageSize: sim.sliderPageSize(name),
            request: position => this.act(() => sim.slider(name, position)),
        });
        value.addEventListener("dblclick", () =>
            openValueEntry(value, view.position, typed => this.act(() => sim.slider(name, typed))));
        this.sliders.set(name, view);
        this.valueLabels.set(name, value);
    }

    button(parent, spec, text) {
        const button = make("button", "", parent);
        button.id = spec.button;
        button.textContent = text("buttons." + spec.button);
        place(button, ...spec.at);
        const press = () => this.act(() => this.sim.press(spec.button));
        if (!spec.onMouseUp) {
            button.addEventListener("click", press);
            return;
        }
        // Any mouse button released on it flips the sign, a left press wherever it is
        // released; the keyboard does not, as on the desktop.
        button.addEventListener("pointerdown", event => {
            if (event.button === 0)
                button.setPointerCapture(event.pointerId);
        });
        button.addEventListener("pointerup", press);
        button.addEventListener("contextmenu", event => event.preventDefault());
    }

    checkBox(parent, spec, text) {
        const label = make("label", "check", parent);
        place(label, ...spec.at);
        const box = make("input", "", label);
        box.type = "checkbox";
        box.id = spec.check;
        make("span", "", label).textContent = text("checkBoxes." + spec.check);
        box.addEventListener("change", () => this.act(() => this.sim.check(spec.check, box.checked)));
        this.checks.set(spec.check, box);
    }

    // What the simulation holds now, shown.
    refresh() {
        const sim = this.sim;
        for (const [name, view] of this.sliders) {
            view.show(sim.sliderValue(name));
            fitText(this.valueLabels.get(name), sim.valueLabel(name));
        }
        for (const [name, box] of this.checks)
            box.checked = sim.checked(name);
        this.marketCount.textContent = sim.marketCountText();
        this.root.style.backgroundColor = sim.background();
    }
}

// A number wider than its label is drawn smaller, so that every digit shows.
function fitText(label, text) {
    if (label.textContent === text)
        return;
    label.textContent = text;
    label.style.fontSize = "";
    for (let size = 10; size > 6 && label.scrollWidth > label.clientWidth; --size)
        label.style.fontSize = `${size - 1}px`;
}
