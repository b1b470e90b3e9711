// The window's records: a session opened while recording, which keeps what was recorded
// and goes on beside it; the record saved onto, which goes on growing; the last session
// kept in the user's state folder and opened again.

#include "ui_test_support.h"

#include "last_session.h"
#include "session_menu.h"
#include "session_recorder.h"

#include <QMessageBox>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace uitest {
namespace {

// A session file without its comment lines.
std::string Body(const std::string& path)
{
    std::istringstream in(ReadText(path));
    std::string body;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("#"))
            body += line + "\n";
    return body;
}

ino_t Inode(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

// An environment variable set, or unset, for as long as this lives.
class TScopedEnv {
public:
    TScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~TScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class RecordTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    std::string Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }

    bool PlayToTheEnd() { return uitest::PlayToTheEnd(W()); }

    QTemporaryDir dir;
};

// The lesson ends paused, so that no frame runs behind the test's back once it has played.
const std::string Lesson = "click 100 100\nframes 3\npress ButtonPause\n";

TEST_F(RecordTest, AnOpenedSessionLeavesTheRecordWholeAndIsRecordedBesideIt)
{
    const std::string record = Path("record.txt");
    WriteText(Path("lesson.txt"), Lesson);
    ASSERT_EQ(W().SessionMenu->RecordTo(record), "");
    ClickImage(QPoint(300, 300));
    Frames(2);
    ASSERT_EQ(W().SessionMenu->OpenSessionFrom(Path("lesson.txt")), "");
    EXPECT_EQ(Body(record), "click 300 300\nframes 2\n") << "with the frames before the opening";
    const auto* told = W().findChild<QMessageBox*>(QStringLiteral("RecordGoesOn"));
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(told->text().contains(QString::fromStdString(record))) << told->text().toStdString();
    EXPECT_TRUE(told->text().contains(QString::fromStdString(Path("record-2.txt")))) << told->text().toStdString();
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(Body(Path("record-2.txt")), Lesson);

    // The record's own file, opened, is read whole before it is left; nothing replaces it.
    ASSERT_EQ(W().SessionMenu->OpenSessionFrom(Path("record-2.txt")), "");
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(Body(Path("record-2.txt")), Lesson);
    EXPECT_EQ(Body(Path("record-3.txt")), Lesson);
    EXPECT_EQ(Body(record), "click 300 300\nframes 2\n");
}

// Saved onto by any of its names, the record takes the frames it had not yet and stays the
// file that the later actions go to.
TEST_F(RecordTest, SavedOntoItselfTheRecordGoesOn)
{
    const std::string record = Path("record.txt");
    std::filesystem::create_symlink(record, Path("link.txt"));
    W().Session().Clear(); // the frames that showing the window ran
    ASSERT_EQ(W().SessionMenu->RecordTo(record), "");
    const ino_t file = Inode(record);
    ClickImage(QPoint(200, 200));
    Frames(3);
    ASSERT_EQ(W().SessionMenu->SaveSessionTo(record), "");
    EXPECT_EQ(Body(record), "click 200 200\nframes 3\n");
    ClickImage(QPoint(250, 250));
    Frames(1);
    ASSERT_EQ(W().SessionMenu->SaveSessionTo(Path("link.txt")), "");
    ClickImage(QPoint(260, 260));
    EXPECT_EQ(Body(record), "click 200 200\nframes 3\nclick 250 250\nframes 1\nclick 260 260\n");
    EXPECT_EQ(Inode(record), file);
}

TEST(LastSessionFolder, FollowsTheStateHome)
{
    const struct {
        const char* Name;
        std::optional<std::string> State;
        std::optional<std::string> Home;
        std::string Folder;
    } cases[] = {
        {"the state home", "/STATE", "/HOME", "/STATE/vivorazuv"},
        {"a relative state home counts as none", "state", "/HOME", "/HOME/.local/state/vivorazuv"},
        {"none", std::nullopt, "/HOME", "/HOME/.local/state/vivorazuv"},
        {"an empty one", "", "/HOME", "/HOME/.local/state/vivorazuv"},
        {"nothing at all", std::nullopt, std::nullopt, ""},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    const auto under = [&](const std::optional<std::string>& v) {
        return v && v->starts_with("/") ? std::optional(root + *v) : v;
    };
    for (const auto& c : cases) {
        const TScopedEnv state("XDG_STATE_HOME", under(c.State));
        const TScopedEnv home("HOME", under(c.Home));
        std::string error;
        const std::string folder = LastSessionFolder(error);
        EXPECT_EQ(folder, c.Folder.empty() ? "" : root + c.Folder) << c.Name;
        EXPECT_EQ(error.empty(), !c.Folder.empty()) << c.Name << ": " << error;
        if (!c.Folder.empty()) {
            struct stat info {};
            ASSERT_EQ(::stat(folder.c_str(), &info), 0) << c.Name;
            EXPECT_EQ(info.st_mode & 0777, 0700u) << c.Name;
        }
    }
}

// What the last window left in sitzung.txt becomes letzte-sitzung.txt, unless it holds no
// action: frames alone replace no earlier session.
TEST(LastSession, TheSessionBeforeIsKeptIfItHoldsAnAction)
{
    const struct {
        const char* Name;
        std::optional<std::string> Current;
        std::optional<std::string> Last;
        std::optional<std::string> LastAfter;
    } cases[] = {
        {"an action", "# old\nframes 9\nclick 5 5\n", "# older\nstep\n", "# old\nframes 9\nclick 5 5\n"},
        {"no last one yet", "# old\nstep\n", std::nullopt, "# old\nstep\n"},
        {"frames alone", "# old\nframes 40\n", "# older\nstep\n", "# older\nstep\n"},
        {"nothing", std::nullopt, "# older\nstep\n", "# older\nstep\n"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const TScopedEnv state("XDG_STATE_HOME", dir.path().toStdString());
        const std::string folder = dir.path().toStdString() + "/vivorazuv";
        std::filesystem::create_directory(folder);
        if (c.Current)
            WriteText(folder + "/sitzung.txt", *c.Current);
        if (c.Last)
            WriteText(folder + "/letzte-sitzung.txt", *c.Last);
        TSessionRecorder session;
        ASSERT_EQ(KeepLastSession(session, "# new\n"), "") << c.Name;
        EXPECT_EQ(LastSessionPath(), folder + "/letzte-sitzung.txt");
        EXPECT_EQ(ReadText(folder + "/sitzung.txt"), "# new\n") << c.Name;
        if (c.LastAfter) {
            EXPECT_EQ(ReadText(folder + "/letzte-sitzung.txt"), *c.LastAfter) << c.Name;
        }
        session.Press("B_delMarkt");
        EXPECT_EQ(ReadText(folder + "/sitzung.txt"), "# new\npress B_delMarkt\n") << c.Name;
    }
}

// "Letzte Sitzung öffnen" plays the session before; the one it leaves becomes the last
// one in turn, and the played one is kept as it plays.
TEST_F(RecordTest, TheLastSessionOpensAndTheLeftOneTakesItsPlace)
{
    const TScopedEnv state("XDG_STATE_HOME", dir.path().toStdString());
    const std::string folder = Path("vivorazuv");
    std::filesystem::create_directory(folder);
    WriteText(folder + "/letzte-sitzung.txt", "# before\n" + Lesson);
    W().Session().Clear(); // the frames that showing the window ran
    ASSERT_EQ(W().SessionMenu->KeepLastSession(), "");
    ClickImage(QPoint(300, 300));
    W().SessionMenu->LastAction->trigger();
    EXPECT_TRUE(W().Replaying());
    EXPECT_TRUE(W().windowTitle().contains(QStringLiteral("letzte-sitzung.txt"))) << W().windowTitle().toStdString();
    EXPECT_EQ(Body(folder + "/letzte-sitzung.txt"), "click 300 300\n");
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(Body(folder + "/sitzung.txt"), Lesson);
}

} // namespace
} // namespace uitest
