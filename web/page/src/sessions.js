import lessons from "lessons";

// Sessions and pictures as the desktop's menu keeps them: saved as a download, opened from
// a file, a dropped file, the lessons' menu or the page's address.
export class TSessions {
    constructor(root, sim, text, { play, tell }) {
        Object.assign(this, { root, sim, text, play, tell });
        this.fileInput = root.querySelector("#SessionFile");
        this.fileInput.addEventListener("change", () => {
            const [file] = this.fileInput.files;
            this.fileInput.value = "";
            if (file)
                this.openFile(file);
        });
        this.lessonMenu = root.querySelector("#Lessons");
        for (const lesson of lessons) {
            const option = document.createElement("option");
            option.value = lesson.file;
            option.textContent = lesson.title;
            this.lessonMenu.append(option);
        }
        this.lessonMenu.addEventListener("change", () => {
            const lesson = lessons.find(l => l.file === this.lessonMenu.value);
            this.lessonMenu.value = "";
            if (lesson)
                this.play(lesson.text, lesson.file);
        });
        this.dropping(root.querySelector("#DropZone"));
    }

    save() {
        // Its header tells when it was saved, in UTC to the second, as the desktop's does.
        const date = new Date().toISOString().replace(/\.\d+Z$/, "Z");
        download(new Blob([this.sim.session(date)], { type: "text/plain;charset=utf-8" }), this.text("page.sessionFile"));
    }

    open() {
        this.fileInput.click();
    }

    savePicture(canvas) {
        canvas.toBlob(blob => download(blob, this.text("page.pictureFile")), "image/png");
    }

    // The file's bytes as UTF-8, as the desktop reads a session.
    async openFile(file) {
        this.play(await file.text(), file.name);
    }

    dropping(zone) {
        const body = this.root.body;
        let depth = 0;
        const files = event => [...(event.dataTransfer?.types ?? [])].includes("Files");
        body.addEventListener("dragenter", event => {
            if (!files(event))
                return;
            ++depth;
            zone.hidden = false;
        });
        body.addEventListener("dragleave", () => {
            if (--depth <= 0) {
                depth = 0;
                zone.hidden = true;
            }
        });
        body.addEventListener("dragover", event => {
            if (files(event))
                event.preventDefault();
        });
        body.addEventListener("drop", event => {
            event.preventDefault();
            depth = 0;
            zone.hidden = true;
            const [file] = event.dataTransfer.files;
            if (file)
                this.openFile(file);
        });
    }

    // `?session=URL` (this page's origin only) or `#script=TEXT`, so that a lesson can be
    // handed out as a link.
    async fromAddress(location) {
        const hash = location.hash;
        if (hash.startsWith("#script=")) {
            this.play(decodeURIComponent(hash.slice("#script=".length)), "script");
            return;
        }
        const given = new URLSearchParams(location.search).get("session");
        if (given === null)
            return;
        let url;
        try {
            url = new URL(given, location.href);
        } catch {
            url = null;
        }
        // Another origin could hand any page's visitors a session of its choosing.
        if (!url || !sameOrigin(url, location)) {
            this.tell(this.text("page.foreignOrigin").replace("%1", given));
            return;
        }
        try {
            const response = await fetch(url, { mode: "same-origin", credentials: "same-origin" });
            if (!response.ok)
                throw new Error(`${response.status} ${response.statusText}`);
            this.play(await response.text(), decodeURIComponent(url.pathname.split("/").pop()));
        } catch (error) {
            this.tell(this.text("page.sessionNotFetched").replace("%1", given).replace("%2", error.message));
        }
    }
}

// A page opened from a file has an opaque origin; there another file of the same folder
// counts as its own, which the browser may still refuse to read.
function sameOrigin(url, location) {
    if (location.protocol === "file:")
        return url.protocol === "file:";
    return url.origin === location.origin;
}

function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
