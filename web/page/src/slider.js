// A horizontal slider after the desktop scroll bar: arrows step by 1, a press on the track
// by a page, both repeating while held; the dragged thumb stops at maximum − (page size − 1),
// the keys reach the maximum itself. The slider only asks: `request(position)` goes to the
// simulation, which clamps and balances, and `show(position)` shows what it decided.
const RepeatDelay = 500;
const RepeatInterval = 50;
const ArrowWidth = 15;
// Wide enough to take hold of with a finger, and about as wide as the desktop draws it.
const SmallestThumb = 26;

const KeySteps = {
    ArrowLeft: s => -1,
    ArrowUp: s => -1,
    ArrowRight: s => 1,
    ArrowDown: s => 1,
    PageUp: s => -s.pageStep,
    PageDown: s => s.pageStep,
};

export class TSliderView {
    constructor(element, { minimum, maximum, pageStep, pageSize, request }) {
        Object.assign(this, { element, minimum, maximum, pageStep, pageSize, request });
        this.position = minimum;
        this.repeat = null;
        element.classList.add("slider");
        element.tabIndex = 0;
        element.setAttribute("role", "slider");
        element.setAttribute("aria-valuemin", minimum);
        element.setAttribute("aria-valuemax", maximum);
        const down = this.part("arrow down");
        this.track = this.part("track");
        const up = this.part("arrow up");
        this.thumb = document.createElement("div");
        this.thumb.className = "thumb";
        this.track.append(this.thumb);
        this.held(down, () => this.by(-1));
        this.held(up, () => this.by(1));
        this.track.addEventListener("pointerdown", event => this.trackPressed(event));
        element.addEventListener("keydown", event => this.key(event));
        element.addEventListener("pointerup", () => this.stopRepeat());
        element.addEventListener("lostpointercapture", () => this.stopRepeat());
    }

    part(className) {
        const part = document.createElement("div");
        part.className = className;
        this.element.append(part);
        return part;
    }

    show(position) {
        this.position = position;
        this.element.setAttribute("aria-valuenow", position);
        const { length, room } = this.geometry();
        const span = this.maximum - this.minimum;
        const left = span > 0 ? Math.round(((Math.min(position, this.maximum) - this.minimum) * room) / span) : 0;
        this.thumb.style.width = `${length}px`;
        this.thumb.style.left = `${left}px`;
    }

    // The thumb's length as a desktop scroll bar draws it, and how far it can travel.
    geometry() {
        const groove = this.element.clientWidth - 2 * ArrowWidth;
        const length = Math.max(
            SmallestThumb,
            Math.round((groove * this.pageStep) / (this.maximum - this.minimum + this.pageStep)),
        );
        return { length, room: Math.max(groove - length, 1) };
    }

    by(steps) {
        this.to(this.position + steps);
    }

    to(position) {
        const clamped = Math.min(Math.max(position, this.minimum), this.maximum);
        if (clamped !== this.position)
            this.request(clamped);
    }

    key(event) {
        const step = KeySteps[event.key];
        if (step)
            this.by(step(this));
        else if (event.key === "Home")
            this.to(this.minimum);
        else if (event.key === "End")
            this.to(this.maximum);
        else
            return;
        event.preventDefault();
    }

    held(part, action) {
        part.addEventListener("pointerdown", event => {
            if (event.button !== 0)
                return;
            event.preventDefault();
            this.element.focus();
            part.setPointerCapture(event.pointerId);
            action();
            this.startRepeat(action);
        });
        part.addEventListener("pointerup", () => this.stopRepeat());
        part.addEventListener("lostpointercapture", () => this.stopRepeat());
    }

    trackPressed(event) {
        if (event.button !== 0)
            return;
        event.preventDefault();
        this.element.focus();
        this.track.setPointerCapture(event.pointerId);
        if (event.target === this.thumb) {
            this.drag(event);
            return;
        }
        // Page by page toward the pointer, until the thumb reaches it.
        const pointerX = event.clientX;
        const page = () => {
            const thumb = this.thumb.getBoundingClientRect();
            if (pointerX < thumb.left)
                this.by(-this.pageStep);
            else if (pointerX >= thumb.right)
                this.by(this.pageStep);
            else
                this.stopRepeat();
        };
        page();
        this.startRepeat(page);
    }

    // Every position the thumb passes is a change of its own, as on the desktop.
    drag(event) {
        const grip = event.clientX - this.thumb.getBoundingClientRect().left;
        const highest = this.pageSize > 1 ? this.maximum - (this.pageSize - 1) : this.maximum;
        const move = moved => {
            // In screen pixels throughout, which a zoomed window scales alike.
            const track = this.track.getBoundingClientRect();
            const room = Math.max(track.width - this.thumb.getBoundingClientRect().width, 1);
            const x = moved.clientX - track.left - grip;
            const position = this.minimum + Math.round((x * (this.maximum - this.minimum)) / room);
            this.to(Math.min(position, highest));
        };
        const end = () => {
            this.track.removeEventListener("pointermove", move);
            this.track.removeEventListener("lostpointercapture", end);
        };
        this.track.addEventListener("pointermove", move);
        this.track.addEventListener("lostpointercapture", end);
    }

    startRepeat(action) {
        this.stopRepeat();
        this.repeat = setTimeout(() => {
            this.repeat = setInterval(action, RepeatInterval);
        }, RepeatDelay);
    }

    stopRepeat() {
        clearTimeout(this.repeat);
        clearInterval(this.repeat);
        this.repeat = null;
    }
}
