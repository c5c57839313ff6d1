#pragma once
// quillon-fit run as a user runs it, from the tests' data folder, with its
// exit status and both output streams.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quillon::testing {

namespace fs = std::filesystem;

inline const std::string kDataDir = QUILLON_CLI_TEST_DATA;
inline const std::string kExamplesDir = QUILLON_EXAMPLES;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string Quoted(const std::string& argument) {
    std::string quoted = "'";
    for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the shell command `script` in the test data folder, with $FIT naming
// quillon-fit; its standard output and error are caught unless the script
// sends them elsewhere.
inline Outcome Shell(const std::string& script) {
    const fs::path work = fs::temp_directory_path() / ("quillon-fit-test-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const std::string command = "cd " + Quoted(kDataDir) + " && FIT=" + Quoted(QUILLON_FIT_PATH) + " sh -c " +
                                Quoted(script) + " >" + Quoted((work / "out").string()) + " 2>" +
                                Quoted((work / "err").string());
    const int raw = std::system(command.c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = ReadFile(work / "out");
    outcome.err = ReadFile(work / "err");
    fs::remove_all(work);
    return outcome;
}

// The command line of quillon-fit with `arguments`, for Shell.
inline std::string FitCommand(const std::vector<std::string>& arguments) {
    std::string command = "\"$FIT\"";
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    return command;
}

// Runs quillon-fit in the test data folder, so file names in its output are
// short; `input` becomes its standard input.
inline Outcome QuillonFit(const std::vector<std::string>& arguments, const std::string& input = "") {
    const fs::path in = fs::temp_directory_path() / ("quillon-fit-input-" + std::to_string(::getpid()));
    std::ofstream(in, std::ios::binary) << input;
    Outcome outcome = Shell(FitCommand(arguments) + " <" + Quoted(in.string()));
    fs::remove(in);
    return outcome;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The reals of the JSON array after "key":[ in `json`.
inline std::vector<long double> JsonReals(const std::string& json, const std::string& key) {
    const std::string start = "\"" + key + "\":[";
    std::size_t at = json.find(start);
    if (at == std::string::npos) return {};
    at += start.size();
    std::vector<long double> values;
    while (json[at] != ']') {
        char* end = nullptr;
        values.push_back(std::strtold(json.c_str() + at, &end));
        at = static_cast<std::size_t>(end - json.c_str());
        if (json[at] == ',') ++at;
    }
    return values;
}

}  // namespace quillon::testing
