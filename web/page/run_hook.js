// index.html?run=SCRIPT, the script's text URL-encoded: the script played off-screen as
// `vivorazuv --script` plays it, for checks without a user. Its standard output goes into
// <pre id="output"> and its exit status, set last, into that element's data-status; the
// pictures it asks for are not written. The page itself stays out of the way.
(function () {
    "use strict";
    const params = new URLSearchParams(window.location.search);
    if (!params.has("run"))
        return;
    window.vivoRunHook = true;
    const script = params.get("run");

    function finish(text, status) {
        let output = document.getElementById("output");
        if (!output) {
            output = document.createElement("pre");
            output.id = "output";
            document.body.appendChild(output);
        }
        output.textContent = text;
        output.setAttribute("data-status", String(status));
    }

    function run() {
        // A core that does not load has run nothing: no exit status of a run is negative.
        createVivoRazuv()
            .then(core => {
                const result = core.runScript(script);
                finish(result.output, result.status);
            })
            .catch(error => finish(String(error), -1));
    }

    if (document.readyState === "loading")
        document.addEventListener("DOMContentLoaded", run);
    else
        run();
})();
