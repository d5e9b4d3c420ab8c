#pragma once
// DXF files written and read by ezdxf, an independent DXF library, through /usr/bin/python3: test
// files described as JSON (scripts/ezdxf_write.py), and a check of a written file that runs
// ezdxf's auditor and reports what the file holds (scripts/ezdxf_check.py). A missing Python or
// ezdxf fails the test with a message, never skips it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace nesting::dxf_testing {

inline const char* kPython = "/usr/bin/python3";

inline std::filesystem::path ScriptsDirectory() { return NESTING_DXF_SCRIPTS_DIR; }

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a script; its exit status, with what it printed in output.
inline int RunScript(const char* script, const std::vector<std::filesystem::path>& arguments, std::string& output) {
    static const bool ready = [] {
        const std::string probe = std::string(kPython) + " -c 'import ezdxf' >/dev/null 2>&1";
        return std::filesystem::exists(kPython) && std::system(probe.c_str()) == 0;
    }();
    if (!ready) {
        ADD_FAILURE() << "the DXF tests need " << kPython << " with ezdxf (Debian package python3-ezdxf)";
        return -1;
    }
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("ezdxf-output-" + std::to_string(::getpid()) + ".txt");
    std::string command = std::string(kPython) + " " + Quoted(ScriptsDirectory() / script);
    for (const std::filesystem::path& argument : arguments) command += " " + Quoted(argument);
    command += " >" + Quoted(out) + " 2>&1";
    const int status = std::system(command.c_str());
    output = ReadAll(out);
    std::filesystem::remove(out);
    return status;
}

// Writes the described file; false (with a test failure) when ezdxf refused the description.
inline bool WriteWithEzdxf(const nlohmann::json& spec, const std::filesystem::path& file) {
    const std::filesystem::path specFile = file.string() + ".json";
    std::ofstream(specFile) << spec.dump();
    std::string output;
    const int status = RunScript("ezdxf_write.py", {specFile, file}, output);
    std::filesystem::remove(specFile);
    EXPECT_EQ(status, 0) << output;
    return status == 0;
}

struct EzdxfReport {
    bool readable = false;  // the check ran and printed its report
    bool clean = false;     // no auditor error
    nlohmann::json json;
};

inline EzdxfReport CheckWithEzdxf(const std::filesystem::path& file) {
    EzdxfReport report;
    std::string output;
    const int status = RunScript("ezdxf_check.py", {file}, output);
    report.json = nlohmann::json::parse(output, nullptr, false);
    report.readable = !report.json.is_discarded() && report.json.contains("errors");
    report.clean = status == 0 && report.readable && report.json["errors"].empty();
    if (!report.readable) ADD_FAILURE() << "ezdxf_check.py printed no report: " << output;
    return report;
}

}  // namespace nesting::dxf_testing
