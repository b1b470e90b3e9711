import uPlot from "uplot";

// The companion's two charts, drawn by uPlot from what the core hands over: the course of
// ring order, efficiency and swaps, and the rent diagram. They are redrawn at most 20
// times a second, and less often where drawing takes more than a tenth of the time.
const ShortestInterval = 50;
const DrawingShare = 10;
const Height = 230;
// Frames are whole numbers, and so are the axis's steps.
const FrameSteps = Array.from({ length: 30 }, (_, i) => [1, 2, 5][i % 3] * 10 ** Math.floor(i / 3));
const CourseColours = { rings: "#d4b800", efficiency: "#1f8fd0", swaps: "#e03030" };
const RingLimitColour = "#e00000";
// Dark, as the desktop's charts are, so that the white product shows.
const Axis = { stroke: "#d8d8d8", grid: { stroke: "#4a4a50", width: 1 }, ticks: { stroke: "#4a4a50", width: 1 } };

export class TCharts {
    constructor(courseElement, rentElement, sim, text, germanNumber) {
        Object.assign(this, { courseElement, rentElement, sim, text });
        // The axes' numbers in German, whole ones as the figures write them.
        const fraction = new Intl.NumberFormat("de-DE", { maximumFractionDigits: 6 });
        this.numbers = (chart, splits) => splits.map(value =>
            Number.isInteger(value) ? germanNumber(value) : fraction.format(value).replace("-", "\u2212"));
        this.course = null;
        this.rent = null;
        this.rentShape = "";
        this.nextDraw = 0;
        new ResizeObserver(() => this.resize()).observe(courseElement);
    }

    width(element) {
        return Math.max(element.clientWidth, 240);
    }

    due(now) {
        return now >= this.nextDraw;
    }

    show(now) {
        // Making a chart costs more than drawing it again, and says nothing of the next time.
        const making = !this.course || !this.rent;
        const start = performance.now();
        this.showCourse();
        this.showRent();
        const spent = making ? 0 : performance.now() - start;
        this.nextDraw = now + Math.max(ShortestInterval, DrawingShare * spent);
    }

    showCourse() {
        const course = JSON.parse(this.sim.course());
        const data = [course.frames, course.rings, course.efficiency, course.swaps];
        if (this.course) {
            this.course.setData(data);
            return;
        }
        const t = key => this.text("course." + key);
        this.course = new uPlot({
            title: t("title"),
            width: this.width(this.courseElement),
            height: Height,
            scales: { x: { time: false }, share: { range: [0, 1] } },
            legend: { live: false },
            series: [
                { label: t("frameAxis") },
                { label: t("ringsLine"), stroke: CourseColours.rings, scale: "share", width: 1.5 },
                { label: t("efficiencyLine"), stroke: CourseColours.efficiency, scale: "share", width: 1.5 },
                { label: t("swapsLine"), stroke: CourseColours.swaps, scale: "swaps", width: 1 },
            ],
            axes: [
                { ...Axis, label: t("frameAxis"), values: this.numbers, incrs: FrameSteps },
                { ...Axis, scale: "share", values: this.numbers },
                { ...Axis, scale: "swaps", side: 1, label: t("swapsAxis"), grid: { show: false }, values: this.numbers },
            ],
        }, data, this.courseElement);
        this.courseElement.title = t("explanation");
    }

    showRent() {
        const diagram = JSON.parse(this.sim.rentDiagram());
        const { data, series } = rentSeries(diagram);
        // The series change with the envelope's pieces; uPlot takes new ones by a new chart.
        const shape = series.map(s => s.label).join("\n");
        if (this.rent && shape === this.rentShape) {
            this.rent.ringLimits = diagram.ringLimits;
            this.rent.setData(data);
            return;
        }
        this.rent?.destroy();
        this.rentShape = shape;
        this.rent = new uPlot({
            title: this.text("rentDiagram.title"),
            width: this.width(this.rentElement),
            height: Height,
            scales: { x: { time: false, range: [0, diagram.largestDistance] } },
            series: [{ label: this.text("rentDiagram.distanceAxis") }, ...series],
            axes: [{ ...Axis, label: this.text("rentDiagram.distanceAxis"), values: this.numbers },
                   { ...Axis, label: this.text("rentDiagram.rentAxis"), size: 80, values: this.numbers }],
            // As on the desktop, the diagram explains itself in its tooltip, without a legend.
            legend: { show: false },
            hooks: { draw: [chart => drawRingLimits(chart)] },
        }, data, this.rentElement);
        this.rent.ringLimits = diagram.ringLimits;
        this.rentElement.title = this.text("rentDiagram.explanation");
    }

    resize() {
        for (const [chart, element] of [[this.course, this.courseElement], [this.rent, this.rentElement]])
            chart?.setSize({ width: this.width(element), height: Height });
    }
}

// uPlot draws every series over one row of x values: the distances where a line, a piece
// of the envelope or a plot has a point. The lines are straight, so a value between their
// points is read off the line.
function rentSeries(diagram) {
    const distances = new Set([0, diagram.largestDistance, ...diagram.ringLimits]);
    for (const line of diagram.lines)
        line.points.forEach(([d]) => distances.add(d));
    for (const piece of diagram.envelope)
        distances.add(piece.from).add(piece.to);
    for (const plots of diagram.plots)
        plots.points.forEach(([d]) => distances.add(d));
    const xs = [...distances].sort((a, b) => a - b);
    const lineAt = new Map(diagram.lines.map(line => [line.product, line]));
    const data = [xs];
    const series = [];
    for (const line of diagram.lines) {
        data.push(xs.map(x => onLine(line.points, x)));
        series.push({ label: line.name, stroke: line.colour, width: 1, dash: [5, 4] });
    }
    for (const piece of diagram.envelope) {
        const line = lineAt.get(piece.product);
        data.push(xs.map(x => (x >= piece.from && x <= piece.to ? onLine(line.points, x) : null)));
        series.push({ label: piece.name, stroke: line.colour, width: 3 });
    }
    for (const plots of diagram.plots) {
        const rentAt = new Map(plots.points.map(([d, r]) => [d, r]));
        data.push(xs.map(x => rentAt.get(x) ?? null));
        const colour = lineAt.get(plots.product).colour;
        series.push({ label: plots.name, stroke: colour, width: 0, paths: () => null,
                      points: { show: true, size: 5, fill: colour, stroke: colour } });
    }
    return { data, series };
}

function onLine(points, x) {
    const [[d0, r0], [d1, r1]] = [points[0], points[points.length - 1]];
    return d1 === d0 ? r0 : r0 + ((r1 - r0) * (x - d0)) / (d1 - d0);
}

function drawRingLimits(chart) {
    const { ctx, bbox } = chart;
    ctx.save();
    ctx.strokeStyle = RingLimitColour;
    ctx.setLineDash([2, 3]);
    ctx.lineWidth = 1;
    for (const limit of chart.ringLimits ?? []) {
        const x = Math.round(chart.valToPos(limit, "x", true)) + 0.5;
        ctx.beginPath();
        ctx.moveTo(x, bbox.top);
        ctx.lineTo(x, bbox.top + bbox.height);
        ctx.stroke();
    }
    ctx.restore();
}
