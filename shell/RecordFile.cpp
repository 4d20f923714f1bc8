// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/RecordFile.h"

#include <string>

#include "shell/Program.h"

namespace shell {

namespace {

// The games of a file that is there: nullopt when it cannot be read or is
// none of the record's format.
std::optional<std::vector<RecordedGame>> readGames(const kit::FileContent& content)
{
    // Both failures give the same nullopt, since the callers treat them alike: the file is spared.
    if (!content.read()) return std::nullopt;
    return readRecord(content.bytes);
}

}  // namespace

void readRecordFile(Program& program)
{
    kit::Files& files = program.kit.files();
    PlayerRecord& record = program.record;
    record.location = files.settingsLocation(program.location.ProgramDir, program.location.ProgramName + ".REC");
    // The first file that exists decides, even if it cannot be used; later places are tried only
    // while files are missing.
    for (const std::string& file : record.location.readFrom) {
        const kit::FileContent content = files.readFile(file, MaxRecordBytes);
        if (content.status == kit::FileContent::Status::Missing) continue;
        if (std::optional<std::vector<RecordedGame>> games = readGames(content)) {
            record.games = std::move(*games);
        } else {
            // This state keeps addToRecord from writing over a file whose content was not
            // understood.
            record.file = PlayerRecord::FileState::Spared;
        }
        return;
    }
}

void addToRecord(Program& program, int level, GameEnd end, int tries, bool withHelp)
{
    kit::Files& files = program.kit.files();
    PlayerRecord& record = program.record;
    const std::string& path = record.location.writeTo;
    if (record.file != PlayerRecord::FileState::Spared && !path.empty()) {
        // Read again before adding, so that games another copy of the program has stored since are
        // kept when the whole file is replaced.
        const kit::FileContent content = files.readFile(path, MaxRecordBytes);
        // A missing file is no failure: the games in memory stay, and the write below creates it.
        if (content.status != kit::FileContent::Status::Missing) {
            if (std::optional<std::vector<RecordedGame>> games = readGames(content)) {
                record.games = std::move(*games);
            } else {
                record.file = PlayerRecord::FileState::Spared;
            }
        }
    }
    const kit::DateTime now = program.kit.clock().localTime();
    // Added in memory in any case, so the game counts for this run even when nothing may be
    // written.
    record.games.push_back({now.year, now.month, now.day, now.hour, now.minute, level, end, tries, withHelp});
    if (record.file == PlayerRecord::FileState::Spared || path.empty()) return;
    // The folder must be there before the file can be put into it.
    if (!record.location.folder.empty()) files.makeFolder(record.location.folder);
    // Written whole or not at all, as the settings are: a failed write keeps the old file.
    record.file = files.replaceFile(path, writeRecord(record.games)) ? PlayerRecord::FileState::Kept
                                                                     : PlayerRecord::FileState::NotSaved;
}

}  // namespace shell
