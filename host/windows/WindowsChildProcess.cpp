// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/windows/WindowsChildProcess.h"

#include <array>

#include "host/windows/RegularFiles.h"
#include "host/windows/Utf16.h"

namespace host::win32 {
namespace {

// What a stopped player ends with on Linux: 128 + SIGTERM.
constexpr UINT StoppedStatus = 143;
constexpr DWORD PollMs = 10;

// The job every child of this program belongs to; closed by Windows with
// the program, which ends the children still in it.
HANDLE childrenJob()
{
    // Made once, on the first call, and its handle stays open: closing the last one is what ends
    // the children.
    static const HANDLE job = [] {
        const HANDLE made = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (made) SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        return made;
    }();
    return job;
}

// The path in its short (8.3) form where the file system gives one, else
// in its long form.
std::wstring shortPath(const std::string& path)
{
    const std::wstring whole = longPath(path);
    std::wstring name(whole.size() + 1, L'\0');
    const DWORD length = GetShortPathNameW(whole.c_str(), name.data(), static_cast<DWORD>(name.size()));
    if (length == 0 || length >= name.size()) return whole;
    name.resize(length);
    return name;
}

}  // namespace

// Holds backslashes back until the next character shows whether they must be doubled. One
// backslash before a quote becomes 2 * 1 + 1 = 3, while the one in C:\x stays single.
std::wstring commandLineArgument(std::wstring_view argument)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: there each is doubled, and
        // the quote itself escaped.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    quoted += L'"';
    return quoted;
}

std::optional<int> runChildProcess(const std::string& program, const std::string& argument, HANDLE wake,
                                   const std::function<bool()>& whileRunning)
{
    const std::wstring path = wideFromUtf8(program);
    std::wstring commandLine = commandLineArgument(path) + L" " + commandLineArgument(wideFromUtf8(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // A sound is no program starting: no busy cursor over the game.
    startup.dwFlags = STARTF_FORCEOFFFEEDBACK;
    PROCESS_INFORMATION started{};
    const auto start = [&](const std::wstring& application) {
        return CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                              CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started);
    };
    // A Windows that takes no long path for a program to start may still
    // take its short (8.3) form.
    if (!start(longPath(program)) && !start(shortPath(program))) return std::nullopt;
    const FileHandle process(started.hProcess);
    const FileHandle thread(started.hThread);
    if (childrenJob()) AssignProcessToJobObject(childrenJob(), process.get());
    ResumeThread(thread.get());

    const std::array<HANDLE, 2> waitFor{process.get(), wake};
    for (;;) {
        const DWORD woken = WaitForMultipleObjects(wake ? 2 : 1, waitFor.data(), FALSE, PollMs);
        if (woken == WAIT_OBJECT_0) break;
        if (!whileRunning()) {
            TerminateProcess(process.get(), StoppedStatus);
            WaitForSingleObject(process.get(), INFINITE);
            break;
        }
    }
    DWORD status = 0;
    if (!GetExitCodeProcess(process.get(), &status)) return std::nullopt;
    return static_cast<int>(status);
}

}  // namespace host::win32
