// SPDX-License-Identifier: GPL-2.0-or-later
// quintara-script [--as PROGRAM] SCRIPT: runs the game program on a script
// instead of a player, printing its sounds and text lines and writing the
// screenshots the script asks for. docs/scripting.md describes it.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "app/Quintara.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "host/machine/Files.h"
#include "host/machine/RunningProgram.h"
#include "kit/Kit.h"

namespace {

constexpr int BadScript = 2;
// Far more than the longest soak run writes; a device or an endless file is
// no script.
constexpr std::size_t MaxScriptBytes = 64 << 20;

int usage()
{
    std::cerr << "usage: quintara-script [--as PROGRAM] SCRIPT\n";
    return BadScript;
}

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::string program;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--as" && i + 1 < argc)
            program = argv[++i];
        else if (scriptPath.empty() && !arg.starts_with("-"))
            scriptPath = arg;
        else
            return usage();
    }
    if (scriptPath.empty()) return usage();
    // The game beside the runner, as the runner itself was installed.
    if (program.empty()) program = (fs::path(host::runningProgramPath()).parent_path() / "QUINTAR").string();
    program = fs::absolute(program).lexically_normal().string();

    const kit::FileContent text = host::readFile(scriptPath, MaxScriptBytes);
    if (!text.read()) {
        std::cerr << scriptPath
                  << (text.status == kit::FileContent::Status::Missing
                          ? ": cannot read the script\n"
                          : ": cannot read the script (only a regular file of at most 64 MiB is read)\n");
        return BadScript;
    }
    host::Script script;
    try {
        script =
            host::parseScript(std::string_view(reinterpret_cast<const char*>(text.bytes.data()), text.bytes.size()));
    } catch (const host::ScriptError& error) {
        std::cerr << scriptPath << ":" << error.line() << ": " << error.what() << '\n';
        return BadScript;
    }

    host::HeadlessHost machine(std::move(script), program, std::cout);
    kit::Kit kit(machine);
    machine.countWindowsWith([&kit] { return kit.windows().depth(); });
    try {
        app::runQuintara(kit);
        std::cout << "end\n";
    } catch (const kit::ProgramReset&) {
        // The script has ended: the program stops where it stands.
    } catch (const host::ScriptError& error) {
        std::cerr << scriptPath << ":" << error.line() << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
