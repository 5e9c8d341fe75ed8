// How soon the program's windows appear, timed as a user sees them: each run launches a process
// and waits until the window is on screen and painted (the program's hidden probe switch prints a
// line for each window it sees, then ends the run).
//
// - LoginWindowAgainstMinimalDialog launches the program and the smallest Qt dialog in turns, so
//   that both meet the same load; the aim is a login window within 1.5 times the dialog.
// - FirstOpening/<window> logs in and opens one window for the first time in the run; the time is
//   from the click to the window on screen.
// - EveryWorkspace opens every workspace in one run and reports the resident memory.
// Each step waits a quarter of a second after a window appears, as a user would at the least;
// rss_MB is the resident size when the window appears, rss_settled_MB after that pause.
//
// Run it on a display (xvfb-run -a bench_startup); without one the windows are drawn offscreen.
// TAVOLENZA_PROGRAM=<executable> times another build of the program in the same way.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTimeoutMs = 30000;

// One line of the probe: the window, milliseconds since the step that opened it, resident kB.
struct Shown {
    std::string window;
    double milliseconds = 0;
    double residentKb = 0;
};

struct Run {
    double firstWindowMs = 0; // from the launch to the first line, measured here
    std::vector<Shown> windows;
    double settledKb = 0; // resident once the program has settled after the last window
    std::string failure;
};

Shown parse(const std::string &line)
{
    Shown shown;
    std::istringstream fields(line);
    fields >> shown.window >> shown.milliseconds >> shown.residentKb;
    return shown;
}

Run failedRun(std::string why)
{
    Run run;
    run.failure = std::move(why);
    return run;
}

// Launches `program` with `arguments`, reads the probe's lines until the program ends.
Run launch(const std::string &program, const std::vector<std::string> &arguments)
{
    Run run;
    int out[2];
    if (pipe(out) != 0)
        return failedRun("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    const Clock::time_point started = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return failedRun("cannot start " + program);
    }

    std::string pending;
    char buffer[512];
    for (;;) {
        pollfd readable{out[0], POLLIN, 0};
        if (poll(&readable, 1, kTimeoutMs) <= 0) {
            kill(pid, SIGKILL);
            run.failure = "no window within the time limit";
            break;
        }
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        if (run.windows.empty() && pending.empty())
            run.firstWindowMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const Shown shown = parse(pending.substr(0, end));
            if (shown.window == "settled")
                run.settledKb = shown.residentKb;
            else
                run.windows.push_back(shown);
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (run.failure.empty() && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
        run.failure = run.windows.empty() ? "ended without a window" : run.windows.back().window;
    return run;
}

// A program folder of its own, with the program and a first-access password store, so that the
// runs never touch the build or a user's archives.
const std::string &programPath()
{
    static const std::string path = [] {
        const fs::path folder = fs::temp_directory_path() / ("tavolenza-bench-" + std::to_string(getpid()));
        fs::create_directories(folder);
        const fs::path program = folder / "tavolenza";
        // Another build of the program can be timed instead, to compare the two.
        const char *other = getenv("TAVOLENZA_PROGRAM");
        fs::copy_file(other ? other : TAVOLENZA_PROGRAM, program, fs::copy_options::overwrite_existing);
        const std::string store = std::string(TAVOLENZA_MAKE_PASSWORD_STORE) + " " + (folder / "unins000.dll").string();
        if (std::system(store.c_str()) != 0)
            return std::string();
        return program.string();
    }();
    return path;
}

const std::string kProbe = "--measure-opening";
const std::vector<std::string> kLogIn = {"txtPassword=chiaveiniziale", "cmdOK"};

std::vector<std::string> path(std::vector<std::string> steps)
{
    steps.insert(steps.begin(), kLogIn.begin(), kLogIn.end());
    steps.insert(steps.begin(), kProbe);
    return steps;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void LoginWindowAgainstMinimalDialog(benchmark::State &state)
{
    std::vector<double> login, dialog, resident;
    bool dialogFirst = true;
    for (auto _ : state) {
        Run program, yardstick;
        // In turns, so that neither always meets a machine that has just warmed up.
        if (dialogFirst)
            yardstick = launch(TAVOLENZA_MINIMAL_DIALOG, {kProbe});
        program = launch(programPath(), {kProbe});
        if (!dialogFirst)
            yardstick = launch(TAVOLENZA_MINIMAL_DIALOG, {kProbe});
        dialogFirst = !dialogFirst;
        for (const Run &run : {program, yardstick}) {
            if (!run.failure.empty() || run.windows.empty())
                return state.SkipWithError(("failed: " + run.failure).c_str());
        }
        if (program.windows.front().window != "TfrmPassword")
            return state.SkipWithError(("first window: " + program.windows.front().window).c_str());
        state.SetIterationTime(program.firstWindowMs / 1000);
        login.push_back(program.firstWindowMs);
        dialog.push_back(yardstick.firstWindowMs);
        resident.push_back(program.windows.front().residentKb);
    }
    state.counters["login_ms"] = median(login);
    state.counters["dialog_ms"] = median(dialog);
    state.counters["ratio"] = median(login) / median(dialog);
    state.counters["rss_MB"] = median(resident) / 1024;
}

struct Opening {
    const char *name;
    std::vector<std::string> steps; // after the login
    const char *window;             // the window the last step opens
};

const std::vector<Opening> kOpenings = {
    {"TfrmAvvio", {}, "TfrmAvvio"},
    {"TfrmFornitori", {"imgApp01"}, "TfrmFornitori"},
    {"TfrmRicette", {"imgApp02"}, "TfrmRicette"},
    {"TfrmMenu", {"imgApp03"}, "TfrmMenu"},
    {"TfrmMenuPreventivi", {"imgApp04"}, "TfrmMenuPreventivi"},
    {"TfrmPreventivi", {"imgApp04", "btnApriPreventivi"}, "TfrmPreventivi"},
    // search windows
    {"TfrmTrovaFornitori", {"imgApp01", "cmdTrova"}, "TfrmTrovaFornitori"},
    {"TfrmTrovaRicette", {"imgApp02", "cmdTrova"}, "TfrmTrovaRicette"},
    {"TfrmTrovaMenu", {"imgApp03", "cmdTrova"}, "TfrmTrovaMenu"},
    {"TfrmTrovaPreventivi", {"imgApp04", "btnApriPreventivi", "cmdTrova"}, "TfrmTrovaPreventivi"},
    // document windows
    {"TfrmStampaRicette", {"imgApp02", "cmdStampa"}, "TfrmStampaRicette"},
    {"TfrmStampaMenu", {"imgApp03", "cmdStampa"}, "TfrmStampaMenu"},
    {"TfrmAnteprimaMenu", {"imgApp03", "cmdAnteprima"}, "TfrmAnteprimaMenu"},
    {"TfrmStampaPrev", {"imgApp04", "btnApriPreventivi", "cmdStampa"}, "TfrmStampaPrev"},
    {"TfrmAnteprimaPrev", {"imgApp04", "btnApriPreventivi", "cmdAnteprima"}, "TfrmAnteprimaPrev"},
    {"TfrmCrea_PDF_Prev", {"imgApp04", "btnApriPreventivi", "cmdPDF"}, "TfrmCrea_PDF_Prev"},
    {"CustomerCardPreview", {"imgApp01", "cmdAnteprima"}, "PreviewWindow"},
    {"CustomerCardPrint", {"imgApp01", "cmdStampa"}, "QPrintDialog"},
    {"TfrmCreaRTF", {"imgApp02", "cmdWord"}, "TfrmCreaRTF"},
    // export windows
    {"TfrmExpFornitori", {"imgApp01", "cmdEsporta"}, "TfrmExpFornitori"},
    {"TfrmExpRicette", {"imgApp02", "cmdEsporta"}, "TfrmExpRicette"},
    {"TfrmExpMenu", {"imgApp03", "cmdEsporta"}, "TfrmExpMenu"},
    {"TfrmExpPreventivi", {"imgApp04", "btnApriPreventivi", "cmdEsporta"}, "TfrmExpPreventivi"},
};

void FirstOpening(benchmark::State &state, const Opening &opening)
{
    std::vector<double> times, resident, settled;
    for (auto _ : state) {
        const Run run = launch(programPath(), path(opening.steps));
        if (!run.failure.empty() || run.windows.empty())
            return state.SkipWithError(("failed: " + run.failure).c_str());
        if (run.windows.back().window != opening.window)
            return state.SkipWithError(("opened " + run.windows.back().window).c_str());
        state.SetIterationTime(run.windows.back().milliseconds / 1000);
        times.push_back(run.windows.back().milliseconds);
        resident.push_back(run.windows.back().residentKb);
        settled.push_back(run.settledKb);
    }
    state.counters["median_ms"] = median(times);
    state.counters["rss_MB"] = median(resident) / 1024;
    state.counters["rss_settled_MB"] = median(settled) / 1024;
}

void EveryWorkspace(benchmark::State &state)
{
    const std::vector<std::string> steps =
        path({"imgApp01", "cmdEsci", "imgApp02", "cmdEsci", "imgApp03", "cmdEsci", "imgApp04", "btnApriPreventivi"});
    std::vector<double> atLogin, atEnd;
    for (auto _ : state) {
        const Run run = launch(programPath(), steps);
        if (!run.failure.empty() || run.windows.size() < 2)
            return state.SkipWithError(("failed: " + run.failure).c_str());
        double opening = 0;
        for (size_t i = 1; i < run.windows.size(); ++i)
            opening += run.windows[i].milliseconds;
        state.SetIterationTime(opening / 1000);
        atLogin.push_back(run.windows.front().residentKb);
        atEnd.push_back(run.settledKb);
    }
    state.counters["rss_login_MB"] = median(atLogin) / 1024;
    state.counters["rss_all_MB"] = median(atEnd) / 1024;
}

void useOffscreenWithoutDisplay()
{
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY") && !getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenWithoutDisplay();
    benchmark::RegisterBenchmark("LoginWindowAgainstMinimalDialog", LoginWindowAgainstMinimalDialog)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    for (const Opening &opening : kOpenings) {
        benchmark::RegisterBenchmark((std::string("FirstOpening/") + opening.name).c_str(), FirstOpening, opening)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    benchmark::RegisterBenchmark("EveryWorkspace", EveryWorkspace)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    if (!programPath().empty())
        fs::remove_all(fs::path(programPath()).parent_path(), ignored);
    return 0;
}
