// The scenario runner: runs the program's main window headless against a scenario script and
// prints the transcript. Usage: scenario_runner SCENARIO.scn [WORKDIR]. Without WORKDIR the
// scenario's base folder is copied into a fresh temporary folder, run there and removed.
// The program sees only the ODBC data sources of the working folder's odbc.ini.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/start.h"
#include "kb/context.h"
#include "platform/headless/headless_toolkit.h"
#include "platform/odbc/odbc.h"

#if defined(__SANITIZE_ADDRESS__)
#define RUNNER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUNNER_ASAN 1
#endif
#endif
#ifdef RUNNER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace fs = std::filesystem;
using platform::headless::HeadlessOptions;
using platform::headless::HeadlessToolkit;
using platform::headless::Script;
using platform::headless::ScriptFailure;

namespace {

constexpr int kOk = 0;
constexpr int kScriptFailed = 1;
constexpr int kCannotRun = 2;

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folder whose files the scenario starts with: the "base" directive (relative to the
// scenario file), else NAME.d beside it, else none.
std::optional<fs::path> base_folder(const fs::path& scenario, const Script& script)
{
    if (script.base_folder()) return scenario.parent_path() / *script.base_folder();
    fs::path beside = scenario;
    beside.replace_extension(".d");
    if (fs::is_directory(beside)) return beside;
    return std::nullopt;
}

// A fresh folder under the system's temporary folder, removed when this goes.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "velk-scenario-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = fs::canonical(pattern);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;  // a folder left behind in /tmp harms nothing
        fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// ---- The transcript when the program crashes ------------------------------------------------------

// The transcript goes to stdout in chunks; a crash writes out the lines still waiting, so that
// it leaves every line before it, as a write per line would.
const HeadlessToolkit* running = nullptr;

void write_unsent()
{
    if (!running) return;
    std::fflush(stdout);
    const std::string_view unsent = running->unsent_transcript();
    for (std::size_t done = 0; done < unsent.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, unsent.data() + done, unsent.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

#ifndef RUNNER_ASAN
void on_crash(int signal_number)
{
    write_unsent();
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}
#endif

// The sanitizers report a fault and end the process themselves: they are told to write first.
// Without them, the fatal signals are caught (on a stack of their own, for an overflow).
void write_unsent_on_crash()
{
#ifdef RUNNER_ASAN
    __sanitizer_set_death_callback(&write_unsent);
#else
    static char alternate_stack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof alternate_stack;
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_handler = &on_crash;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(s, &action, nullptr);
#endif
}

// ---- ODBC data sources of a scenario ------------------------------------------------------------

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// odbc.ini with every relative "Database = path" of a file-based (SQLite) data source made
// absolute under the working folder (the drivers know nothing of the program's current
// directory); a server's database name stays as it is.
void anchor_databases(const fs::path& ini, const fs::path& dir)
{
    struct Line {
        std::string text, key, value;
        std::size_t equals;
    };
    std::vector<std::vector<Line>> sections(1);
    std::istringstream in(read_file(ini));
    for (std::string line; std::getline(in, line);) {
        if (!trimmed(line).empty() && trimmed(line).front() == '[') sections.emplace_back();
        const auto equals = line.find('=');
        std::string key = equals == std::string::npos ? "" : trimmed(line.substr(0, equals));
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value = equals == std::string::npos ? "" : trimmed(line.substr(equals + 1));
        sections.back().push_back({line, key, value, equals});
    }
    std::ostringstream out;
    for (const std::vector<Line>& section : sections) {
        const bool file_based = std::any_of(section.begin(), section.end(), [](const Line& l) {
            std::string driver = l.value;
            std::transform(driver.begin(), driver.end(), driver.begin(), [](unsigned char c) { return std::tolower(c); });
            return l.key == "driver" && driver.find("sqlite") != std::string::npos;
        });
        for (const Line& l : section) {
            if (file_based && l.key == "database" && !l.value.empty() && fs::path(l.value).is_relative())
                out << l.text.substr(0, l.equals + 1) << " " << (dir / l.value).string() << "\n";
            else
                out << l.text << "\n";
        }
    }
    std::ofstream(ini, std::ios::binary) << out.str();
}

// Runs the statements of a DSN.sql file (each ends with ";" at the end of a line) against the
// data source DSN, so that a scenario brings its own tables.
void run_fixture(const fs::path& sql, const std::shared_ptr<odbc::DriverManager>& manager)
{
    auto environment = std::make_shared<odbc::Environment>(manager);
    auto connection = std::make_shared<odbc::Connection>(environment, sql.stem().string(), "", "");
    std::istringstream in(read_file(sql));
    std::string statement;
    for (std::string line; std::getline(in, line);) {
        const std::string text = trimmed(line);
        if (text.empty() || text.rfind("--", 0) == 0) continue;
        statement += text + "\n";
        if (text.back() != ';') continue;
        odbc::Statement(connection).execute(statement);
        statement.clear();
    }
}

// The working folder's odbc.ini and odbcinst.ini are the driver manager's only configuration
// (the machine's installed drivers are copied in when the folder has no odbcinst.ini), and
// every DSN.sql of the folder is run against its data source.
void prepare_odbc(const fs::path& dir)
{
    setenv("ODBCSYSINI", dir.c_str(), 1);
    setenv("ODBCINI", (dir / "odbc.ini").c_str(), 1);
    if (!fs::exists(dir / "odbc.ini")) return;
    anchor_databases(dir / "odbc.ini", dir);
    if (!fs::exists(dir / "odbcinst.ini") && fs::exists("/etc/odbcinst.ini"))
        fs::copy_file("/etc/odbcinst.ini", dir / "odbcinst.ini");
    std::shared_ptr<odbc::DriverManager> manager;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".sql") continue;
        if (!manager) manager = odbc::load_driver_manager();
        run_fixture(entry.path(), manager);
    }
}

int run(const fs::path& scenario, const fs::path& working_dir, Script script)
{
    prepare_odbc(fs::canonical(working_dir));
    HeadlessOptions options;
    options.working_dir = fs::canonical(working_dir).string();
    options.mirror = &std::cout;
    HeadlessToolkit ui(std::move(script), options);
    running = &ui;
    struct Finished {
        ~Finished() { running = nullptr; }
    } finished;
    kb::Context ctx(ui, options.working_dir);
    try {
        app::start_programu(ctx);
        ui.check_script_finished();
    } catch (const ScriptFailure& failure) {
        ui.send_transcript();
        std::cout << "SCRIPT FAILURE (" << scenario.filename().string() << "): " << failure.message() << "\n";
        return kScriptFailed;
    }
    return kOk;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: scenario_runner SCENARIO.scn [WORKDIR]\n";
        return kCannotRun;
    }
    const fs::path scenario = argv[1];
    write_unsent_on_crash();
    try {
        Script script = Script::parse(read_file(scenario));
        if (argc == 3) return run(scenario, argv[2], std::move(script));
        TemporaryFolder folder;
        if (const auto base = base_folder(scenario, script))
            fs::copy(*base, folder.path(), fs::copy_options::recursive);
        return run(scenario, folder.path(), std::move(script));
    } catch (const ScriptFailure& failure) {
        std::cout << "SCRIPT FAILURE (" << scenario.filename().string() << "): " << failure.message() << "\n";
        return kScriptFailed;
    } catch (const std::exception& error) {
        std::cerr << "scenario_runner: " << error.what() << "\n";
        return kCannotRun;
    }
}
