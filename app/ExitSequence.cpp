// SPDX-License-Identifier: GPL-2.0-or-later
// The exit sequence: the settings written, the windows closed, text mode, the end sound.
#include "app/ExitSequence.h"

#include <string_view>

#include "kit/Kit.h"
#include "shell/MenuDefinitions.h"
#include "shell/Program.h"
#include "shell/Settings.h"
#include "shell/Sounds.h"

namespace app {

namespace {

// The DOS original skipped the settings on the floppy drives A: and B:; a
// path without a drive letter always has a place to write them.
bool maySaveSettings(std::string_view programDir)
{
    const bool hasDriveLetter = programDir.size() >= 2 && programDir[1] == ':';
    return !hasDriveLetter || static_cast<unsigned char>(programDir[0]) > 'B';
}

}  // namespace

int runExitSequence(shell::Program& program)
{
    kit::Kit& kit = program.kit;
    program.RecordedError = 0;
    const kit::SettingsLocation& settingsFile = program.settingsLocation;
    shell::takeSettingsStoredElsewhere(program);
    if (maySaveSettings(program.location.ProgramDir) && !settingsFile.writeTo.empty()) {
        // A folder that cannot be made fails the write below, which keeps any old file.
        if (!settingsFile.folder.empty()) kit.files().makeFolder(settingsFile.folder);
        // Written as a whole or not at all, so a failed write keeps the old file.
        if (!kit.files().replaceFile(settingsFile.writeTo, shell::writeSettings(program.settings))) {
            shell::recordError(program, shell::ErrorNumber::PathFileAccessError);
        }
    }
    kit.windows().close(0);
    kit.setTextMode();
    shell::playSound(program, program.location.ProgramName + ".005");
    kit.page().announce(program.texts().spokenEnd);
    return 0;
}

}  // namespace app
