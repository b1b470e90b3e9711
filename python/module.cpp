// The extension module _vivorazuv: the simulation and its views for Python. The package
// vivorazuv around it adds what is easier said in Python.
#include "python_simulation.h"
#include "reporters.h"
#include "script_commands.h"
#include "start_up.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <bit>
#include <charconv>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

// A command's word from Python: a name, a text or a file's name as it stands (a path as
// os.fspath gives it, its bytes as they are), a truth as 1 or 0, a whole number in decimal.
// Anything else the script could not say either.
std::string Word(py::handle value)
{
    if (PyBool_Check(value.ptr()))
        return value.ptr() == Py_True ? "1" : "0";
    if (PyIndex_Check(value.ptr())) {
        const py::int_ number = py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
        if (!number)
            throw py::error_already_set();
        int overflow = 0;
        const long long small = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
        if (overflow != 0)
            return py::str(static_cast<const py::object&>(number)).cast<std::string>();
        std::array<char, 24> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), small).ptr;
        return std::string(digits.data(), end);
    }
    const py::object text = PyUnicode_Check(value.ptr()) || PyBytes_Check(value.ptr())
                                ? py::reinterpret_borrow<py::object>(value)
                                : py::module_::import("os").attr("fspath")(value);
    std::string word = PyBytes_Check(text.ptr()) ? std::string(text.cast<py::bytes>()) : text.cast<std::string>();
    // The system would take a file's name as far as its first null byte: another file.
    if (word.find('\0') != std::string::npos)
        throw py::value_error("embedded null character");
    return word;
}

[[noreturn]] void Raise(const TPythonSimulation::TResult& result)
{
    if (result.Status == 2)
        throw py::value_error(result.Error);
    PyErr_SetString(PyExc_OSError, result.Error.c_str());
    throw py::error_already_set();
}

py::object Returned(TPythonSimulation::TResult result)
{
    if (result.Status != 0)
        Raise(result);
    if (result.Text.empty())
        return py::none();
    return py::str(result.Text);
}

// The command of row `row` with Python's values; the simulation runs without the lock of
// the interpreter, so that other threads go on meanwhile.
py::object Command(TPythonSimulation& simulation, size_t row, const py::args& values)
{
    std::vector<std::string> words;
    words.reserve(values.size());
    for (py::handle value : values)
        words.push_back(Word(value));
    // A text's command alone has the empty text, as a line with nothing after its word.
    if ((ScriptCommands[row].Traits & script_form::Text) != 0 && words.empty())
        words.emplace_back();
    const std::vector<std::string_view> args(words.begin(), words.end());
    TPythonSimulation::TResult result;
    {
        const py::gil_scoped_release unlocked;
        result = simulation.Command(row, args);
    }
    return Returned(std::move(result));
}

py::object StatValue(const TStatValue& value)
{
    if (const auto* whole = std::get_if<int64_t>(&value))
        return py::int_(*whole);
    if (const auto* ratio = std::get_if<TFraction>(&value))
        return py::float_(ratio->Real());
    return py::none();
}

void RequireMeasuring(const TPythonSimulation& simulation)
{
    if (!simulation.Measures())
        throw py::value_error("this simulation does not measure: make it with measure=True");
}

// The view as Python may read it but not write it.
py::array ReadOnly(py::array view)
{
    view.attr("setflags")(py::arg("write") = false);
    return view;
}

std::string Usage(const TScriptForm& form)
{
    return std::string(form.Word) + "(...)\n\nThe script's command `" + std::string(form.Usage) +
           "`, its words given as values: names and texts as str, numbers as int, 0|1 as bool.";
}

} // namespace

PYBIND11_MODULE(_vivorazuv, module)
{
    module.doc() = "VivoRazuv's simulation of land use around markets, without a window.";

    py::class_<TPythonSimulation> simulation(module, "Simulation",
                                             "A world as the program starts it, or drawn wholly from a seed.");
    simulation.def(py::init([](const py::object& seed, bool measure) {
                       uint32_t start = 0;
                       if (!seed.is_none()) {
                           const std::string word = Word(seed);
                           if (std::string error = ScriptUnsigned(word, start); !error.empty())
                               throw py::value_error("seed: " + error);
                       }
                       return std::make_unique<TPythonSimulation>(start, measure);
                   }),
                   py::arg("seed") = py::none(), py::arg("measure") = true,
                   "seed: the start seed (0 … 4294967295), as --seed; None starts as the window does.\n"
                   "measure: keep the figures of every frame, for stats() and series.");

    // One method for every command, named as the script names it. `stats` and `series` give
    // their figures as data instead, in the package.
    for (size_t row = 0; row < ScriptCommands.size(); ++row) {
        const TScriptForm& form = ScriptCommands[row];
        if (form.Word == "stats" || form.Word == "series")
            continue;
        simulation.def(
            std::string(form.Word).c_str(),
            [row](TPythonSimulation& s, const py::args& values) { return Command(s, row, values); },
            Usage(form).c_str());
    }

    simulation.def(
        "play",
        [](TPythonSimulation& s, const std::string& script, const std::string& name) {
            TPythonSimulation::TResult result;
            {
                const py::gil_scoped_release unlocked;
                result = s.Play(script, name);
            }
            if (result.Status != 0)
                Raise(result);
            return result.Text;
        },
        py::arg("script"), py::arg("name") = "script",
        "Plays a script on this simulation; returns what vivorazuv --script prints of it, and writes\n"
        "its files as the program does. A bad line raises ValueError, a file not written OSError;\n"
        "the lines before them have run. `name` names the script in messages.");

    simulation.def(
        "stats",
        [](TPythonSimulation& s) {
            RequireMeasuring(s);
            const TLandscapeFigures figures = s.Figures();
            py::dict values;
            for (const TReporter& r : Reporters())
                values[py::str(std::string(r.Name))] = StatValue(r.Value(figures));
            return values;
        },
        "The figures of the last frame, by the names `stats` prints; None where one does not hold.");
    simulation.def(
        "_course",
        [](TPythonSimulation& s) {
            RequireMeasuring(s);
            return s.Course();
        },
        "The figures of every frame so far as the CSV `series` writes.");
    simulation.def_property_readonly("measures", &TPythonSimulation::Measures);

    simulation.def_property_readonly(
        "grid",
        [](py::object self) {
            const TWorld& world = self.cast<const TPythonSimulation&>().World();
            const TCell& first = world.Cells.front();
            const auto cell = static_cast<py::ssize_t>(sizeof(TCell));
            return ReadOnly(py::array(py::dtype::of<int32_t>(), {world.RowCount, world.ColCount},
                                      {cell * world.ColCount, cell}, &first.State, self));
        },
        "The land use, rows × columns (45 × 77), read in place: 0, 1, 2 for A, B, C, 99 for none.");
    simulation.def(
        "picture",
        [](py::object self) {
            // A pixel is 0xFFRRGGBB in 32 bits: the view reads its red, green and blue bytes.
            const auto* pixels = reinterpret_cast<const uint8_t*>(self.cast<const TPythonSimulation&>().DisplayPixels());
            constexpr bool little = std::endian::native == std::endian::little;
            const uint8_t* red = pixels + (little ? 2 : 1);
            constexpr py::ssize_t pixel = sizeof(uint32_t);
            return ReadOnly(py::array(py::dtype::of<uint8_t>(), {ImageHeight, ImageWidth, 3},
                                      {pixel * ImageWidth, pixel, py::ssize_t{little ? -1 : 1}}, red, self));
        },
        "The picture as shown, (450, 769, 3) RGB bytes read in place: it holds until the next frame,\n"
        "which may draw into these pixels; copy() it to keep it.");
}
