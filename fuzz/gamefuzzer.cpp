// libFuzzer entry points: a hostile peer's bytes on the game connection,
// through the framing and the dispatcher, into one live main window.

#include "fuzzinput.h"
#include "fuzzsession.h"

#include <QApplication>
#include <QSet>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

FuzzSession *session = nullptr;
std::string folderToRemove;

int qtArgc = 1;
char qtProgram[] = "game_fuzzer";
char *qtArgv[] = {qtProgram, nullptr};

// Each distinct Qt warning once: one could tell of a fault (a cursor out of
// range, a connection to nothing), but the same one for every input would
// drown the fuzzer's own lines.
void onQtMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    static QSet<QString> seen;
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "qt fatal: %s\n", qPrintable(text));
        std::abort();
    }
    if (seen.size() >= 200 || seen.contains(text))
        return;
    seen.insert(text);
    std::fprintf(stderr, "qt message (shown once): %s\n", qPrintable(text));
}

void atExit()
{
    if (session) {
        const FuzzSession::Stats &stats = session->stats();
        std::fprintf(stderr,
                     "tumbo fuzz: %lld inputs, %lld over an open link, %lld modal windows answered, "
                     "%d failed link set-ups, %d deliveries over the link unsettled, "
                     "%lld messages over the link unasked\n",
                     stats.inputs, stats.connectedInputs, stats.answered, session->connectFailures(),
                     session->unsettledDeliveries(), stats.unasked);
        std::fprintf(stderr, "tumbo fuzz: seconds on the link %.1f, set-up %.1f, peer's bytes %.1f, checks %.1f\n",
                     stats.linkNs / 1e9, stats.setUpNs / 1e9, stats.feedNs / 1e9, stats.checkNs / 1e9);
    }
    if (!folderToRemove.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folderToRemove, ignored);
    }
}

std::string absolute(const std::string &path)
{
    std::error_code ignored;
    const std::filesystem::path made = std::filesystem::absolute(path, ignored);
    return made.empty() ? path : made.string();
}

} // namespace

// The window works in a folder of its own, which changes the current folder;
// libFuzzer's paths (corpus folders, crash files, the dictionary) are made
// absolute here, before it reads them, and crash files go to the folder the
// fuzzer was started from unless told otherwise.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static std::vector<std::string> args;
    static std::vector<char *> pointers;
    static const char *const pathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                            "-merge_control_file=", "-features_dir="};
    bool artifactPrefix = false;
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        if (i > 0 && !arg.empty() && arg[0] != '-') {
            arg = absolute(arg);
        } else if (i > 0) {
            for (const char *flag : pathFlags) {
                const std::string prefix = flag;
                if (arg.rfind(prefix, 0) == 0 && arg.size() > prefix.size()) {
                    const std::string value = arg.substr(prefix.size());
                    const bool folder = value.back() == '/';
                    arg = prefix + absolute(value) + (folder && absolute(value).back() != '/' ? "/" : "");
                }
            }
            artifactPrefix = artifactPrefix || arg.rfind("-artifact_prefix=", 0) == 0;
        }
        args.push_back(arg);
    }
    if (!artifactPrefix)
        args.push_back("-artifact_prefix=" + std::filesystem::current_path().string() + "/");
    for (std::string &arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argc = int(args.size());
    *argv = pointers.data();

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (!session) {
        // built at the first input, so a parent of -jobs or -fork workers
        // starts no window of its own
        qInstallMessageHandler(onQtMessage);
        new QApplication(qtArgc, qtArgv);
        QApplication::setQuitOnLastWindowClosed(false);
        session = new FuzzSession;
        folderToRemove = session->folder().toStdString();
        std::atexit(atExit);
    }
    session->run(FuzzInput::parse(data, size));
    return 0;
}
