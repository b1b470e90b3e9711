// The core's fixed texts by a dotted key ("menu.saveSession"). A key the core lacks shows
// as itself, so that a missing text is seen at once instead of an empty caption.
export function textLookup(texts) {
    return key => {
        const found = key.split(".").reduce((node, part) => (node == null ? node : node[part]), texts);
        return typeof found === "string" ? found : key;
    };
}

// Captions and tooltips of the page's structure: data-text and data-tooltip name the key.
export function fillTexts(root, text) {
    for (const element of root.querySelectorAll("[data-text]"))
        element.textContent = text(element.dataset.text);
    for (const element of root.querySelectorAll("[data-tooltip]"))
        element.title = text(element.dataset.tooltip);
}

// "Bild: %1" with its %1 filled in.
export function withArgument(pattern, value) {
    return pattern.replace("%1", value);
}
