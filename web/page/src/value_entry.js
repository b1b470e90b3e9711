// A slider's exact value, typed over its value label: Return sets it (the simulation
// clamps it as a key of the user's would), Esc or a click elsewhere leaves it as it was.
export function openValueEntry(label, position, set) {
    const field = document.createElement("input");
    field.className = "value-entry";
    field.value = String(position);
    field.style.left = label.style.left;
    field.style.top = `${parseInt(label.style.top, 10) - 2}px`;
    field.style.width = `${Math.max(label.clientWidth, 48)}px`;
    label.parentElement.append(field);
    field.select();
    field.focus();
    let open = true;
    const close = () => {
        if (!open)
            return;
        open = false;
        field.remove();
    };
    field.addEventListener("keydown", event => {
        event.stopPropagation();
        if (event.key === "Escape") {
            close();
        } else if (event.key === "Enter") {
            const typed = field.value.trim();
            close();
            if (/^[+-]?\d+$/.test(typed))
                set(clampToInt32(Number(typed)));
        }
    });
    field.addEventListener("blur", close);
}

function clampToInt32(value) {
    return Math.min(Math.max(value, -2147483648), 2147483647);
}
