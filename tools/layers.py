#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks that the program's folders and libraries depend on each other one
way, downwards, as the allow-list below lets them, and that only the hosts of
a system talk to it. Prints the include graph and the CMake link graph and
fails on:

- an include of a folder past the allow-list: every file of every C and C++
  ending in a folder of the program is read, line continuations joined and
  comments dropped, and each #include (quoted, in angle brackets, through a
  macro, or asked by __has_include) is resolved as the compiler resolves it:
  a quoted name beside the including file first, then in the include folders,
  where each folder's headers are seen by its own name ("kit/Host.h");
- a header that is no file of the repository and not allowed in the folder:
  the core folders (pc, kit, player, shell, game, app) may use the standard
  headers of ALLOWED_STANDARD, those that reach the system only where
  docs/ARCHITECTURE.md's table lets them, and nothing else; a host folder may
  use the standard headers and its own system's (SYSTEM_HEADERS);
- a cycle in either graph, a CMake link past the same allow-list, a link to
  an outside library not allowed for the folder (EXTERNAL_LIBRARIES), a
  library of the program given include folders of its own or sources of
  another folder, a source at the top, and any flag, include folder or link
  given to the whole build at once;
- with a build folder (the default build/ when it is there), an undefined
  symbol of a built core library that is not the C or C++ runtime's
  (RUNTIME_SYMBOLS): a function of the system or of a host declared by hand.

Tests, fuzzers, benchmarks and build tools sit on top of everything and are
left out of the layers.

    python3 tools/layers.py [REPO] [--build BUILD | --no-build]
    exit 0: all is well, 1: a fault
"""
import argparse
import pathlib
import posixpath
import re
import shutil
import subprocess
import sys

LEFT_OUT = {"tests", "fuzz", "bench", "tools", "docs", "data", "soak", "cmake", "debian", "packaging"}
C_ENDINGS = {".h", ".hh", ".hpp", ".hxx", ".h++", ".inl", ".ipp", ".tcc", ".tpp", ".inc", ".def",
             ".c", ".cc", ".cpp", ".cxx", ".c++", ".cppm", ".ixx"}
CORE = {"pc", "kit", "player", "shell", "game", "app"}

# The folder edges that may exist: each folder of the program and the
# folders whose headers it may include and whose libraries it may link. pc/
# holds the PC's hardware facts (scan codes, the timer's crystal), headers
# alone, at the very bottom. A new folder needs a line here.
ALLOWED = {
    "pc": set(),
    "kit": {"pc"},
    "player": {"pc"},
    "shell": {"kit"},
    "game": {"kit", "shell"},
    "app": {"game", "kit", "shell"},
    "host/common": {"kit", "pc"},
    "host/machine": {"kit"},
    "host/posix": {"host/common", "host/machine", "kit", "player", "pc"},
    "host/headless": {"app", "host/common", "host/machine", "kit", "pc"},
    "host/sdl-window": {"app", "host/common", "host/machine", "host/posix", "kit", "pc"},
    "host/sdl-player": {"host/common", "host/posix", "player", "pc"},
    "host/web": {"app", "host/common", "host/machine", "host/posix", "kit", "player", "pc"},
    "host/windows": {"app", "host/common", "host/machine", "kit", "player", "pc"},
}

# The standard headers every folder may use: the language's own, which reach
# nothing outside the program.
ALLOWED_STANDARD = set("""
    algorithm any array bit bitset charconv compare complex concepts coroutine deque exception expected
    format forward_list functional initializer_list iterator limits list map memory memory_resource new
    numbers numeric optional queue ranges ratio set source_location span stack stdexcept string
    string_view system_error tuple type_traits typeindex typeinfo unordered_map unordered_set utility
    valarray variant vector version
    cctype cerrno cfloat cinttypes climits cmath cstddef cstdint cstring cuchar cwctype
""".split())

# The standard headers that reach the system: clocks, the environment and
# the command interpreter, signals, files and streams, threads, the locale,
# entropy. The core folders may use one only where docs/ARCHITECTURE.md's
# table names the folder; the hosts may use them all.
SYSTEM_REACHING_STANDARD = set("""
    barrier cassert chrono clocale codecvt condition_variable csetjmp csignal cstdarg cstdio cstdlib
    ctime cwchar execution filesystem fstream future iomanip ios iosfwd iostream istream latch locale
    mutex ostream print random semaphore shared_mutex spanstream sstream stacktrace stop_token streambuf
    syncstream thread atomic experimental/simd
""".split())

# The C library's own headers, for the hosts that speak C to their system.
C_STANDARD = set("""
    assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h signal.h stdarg.h
    stdbool.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h wctype.h
""".split())

# System headers and the only folders that may include them: each system
# is talked to by its own hosts alone.
SYSTEM_HEADERS = [
    ("Win32", re.compile(r"(?i)^(windows|windowsx|win[a-z0-9_]*|mmsystem|mmreg|mmdeviceapi|audioclient|"
                         r"shlobj|shellapi|shlwapi|knownfolders|objbase|combaseapi|commctrl|versionhelpers|"
                         r"ws2tcpip|ntsecapi|aclapi|accctrl|sddl|bcrypt|io|direct|process)\.h$"), {"host/windows"}),
    ("SDL", re.compile(r"^(SDL2/)?SDL[\w]*\.h$"), {"host/sdl-window", "host/sdl-player"}),
    ("Emscripten", re.compile(r"^emscripten(\.h|/[\w/]+\.h)$"), {"host/web"}),
    ("POSIX", re.compile(r"^(sys/[\w/]+|arpa/\w+|netinet/\w+|unistd|fcntl|spawn|pthread|poll|dirent|termios|"
                         r"dlfcn|pwd|grp|sched|semaphore|strings|libgen|glob|wordexp|langinfo|netdb|syslog|"
                         r"utime|fnmatch|ftw|iconv|aio|mqueue)\.h$"), {"host/posix", "host/sdl-window",
                                                                     "host/sdl-player"}),
]

# Libraries from outside the repository and the folders that may link them.
EXTERNAL_LIBRARIES = {
    "SDL2::SDL2": {"host/sdl-window", "host/sdl-player"},
    "X11::X11": {"host/sdl-window"},
    "Threads::Threads": {"host/sdl-window", "host/sdl-player", "host/windows"},
}
WIN32_LIBRARIES = {"kernel32", "user32", "gdi32", "winmm", "advapi32", "shell32", "ole32", "uuid", "comctl32"}

# What a built core library may leave for the linker to find: the C and C++
# runtime, the compiler's helpers and the sanitizers'. Names are demangled.
RUNTIME_SYMBOLS = re.compile(r"""^(
    mem(cpy|move|set|cmp|chr)|bcmp|str(len|cmp|ncmp|cpy|ncpy|cat|chr|rchr|str|tod|tof|told|tol|toul|toll|toull)|
    __isoc23_strto\w+|abs|labs|llabs|
    (l?l?round|l?l?rint|nearbyint|floor|ceil|trunc|fmod|remainder|sqrt|cbrt|hypot|pow|exp|exp2|expm1|log|log2|log10|
     log1p|sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|sincos|fabs|ldexp|frexp|modf|copysign|fmin|fmax|fma|
     nextafter|nexttoward|scalbn|ilogb|logb|erf|erfc|tgamma|lgamma)[fl]?|
    __errno_location|__stack_chk_fail|__stack_chk_guard|__dso_handle|_GLOBAL_OFFSET_TABLE_|__tls_get_addr|
    __libc_single_threaded|abort|__(memcpy|memmove|memset|strcpy|strncpy|strcat)_chk|
    _Unwind_\w+|__gxx_personality_v0|__cxa_\w+|
    __(u?div|u?mod|mul|popcount|clz|ctz|neg|ashl|ashr|lshr)\w*[0-9]|__muloti4|
    __(asan|ubsan|sanitizer|lsan|sancov)_\w+|__sancov_\w+|
    operator\ (new|delete)(\[\])?|
    std::__throw_\w+|std::__glibcxx_assert_fail|std::terminate|std::__cxx11::basic_string<.*|
    std::_Hash_bytes|std::__detail::_Prime_rehash_policy::.*|std::_Rb_tree_\w+|std::__detail::_List_node_base::.*|
    std::nothrow|std::_Sp_make_shared_tag::.*|
    std::(exception|bad_alloc|bad_array_new_length|bad_cast|bad_typeid|bad_function_call|bad_optional_access|
         bad_variant_access|logic_error|runtime_error|out_of_range|length_error|invalid_argument|
         domain_error|range_error|overflow_error|underflow_error)::.*|
    (typeinfo|vtable|typeinfo\ name)\ for\ (std::\w+|__cxxabiv1::\w+)
)$""", re.X)


# Build folders: CMake's (build, build-web, ...) and debhelper's (obj-ARCH),
# which a package build makes inside the sources.
BUILD_FOLDERS = ("build", ".", "obj-")


def left_out(top):
    return top in LEFT_OUT or top.startswith(BUILD_FOLDERS)


# --- the sources -------------------------------------------------------------

def c_file(path):
    return path.suffix.lower() in C_ENDINGS


def program_files(repo):
    """Every C or C++ file of the program by its path, and the faults of those
    lying where no folder of the program is."""
    files, faults = [], []
    for path in sorted(repo.rglob("*")):
        rel = path.relative_to(repo)
        if not path.is_file() or not c_file(path) or left_out(rel.parts[0]):
            continue
        if len(rel.parts) == 1:
            faults.append(f"{rel.as_posix()} lies at the top, in no folder of the program")
            continue
        files.append(rel.as_posix())
    return files, faults


def without_comments(text):
    """The text with its line continuations joined and its comments blanked,
    string and character literals kept, as the preprocessor sees it."""
    text = re.sub(r"\\\r?\n", "", text)
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(" " + "\n" * text.count("\n", i, end))
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


DIRECTIVE = re.compile(r"^[ \t]*#[ \t]*(include|include_next|import)\b[ \t]*(.*)$", re.M)
HAS_INCLUDE = re.compile(r"__has_include(?:_next)?\s*\(\s*(<[^>]*>|\"[^\"]*\"|[A-Za-z_]\w*)\s*\)")
DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)(\()?[ \t]*(.*)$", re.M)
SPELLED = re.compile(r"^(\"[^\"]+\"|<[^>]+>)")


def includes_of(text, macros):
    """Each include as (spelling, quoted) or (None, operand) when no macro
    the check knows gives it a name."""
    found = []
    operands = [m.group(2).strip() for m in DIRECTIVE.finditer(text)]
    operands += [m.group(1) for m in HAS_INCLUDE.finditer(text)]
    for operand in operands:
        seen = set()
        while not SPELLED.match(operand) and re.fullmatch(r"[A-Za-z_]\w*", operand) and operand in macros \
                and operand not in seen:
            seen.add(operand)
            operand = macros[operand]
        spelled = SPELLED.match(operand)
        if spelled:
            token = spelled.group(1)
            found.append((token[1:-1], token[0] == '"'))
        else:
            found.append((None, operand))
    return found


def object_macros(texts):
    """The object-like macros of all the program's files; one defined twice
    differently counts as unknown."""
    macros = {}
    for text in texts:
        for name, paren, value in DEFINE.findall(text):
            if paren:
                continue
            value = value.strip()
            macros[name] = value if macros.get(name, value) == value else None
    return {name: value for name, value in macros.items() if value is not None}


def resolve(repo, including, spelled, quoted, folders):
    """The repository path an include names, as the compiler finds it, or
    None for a header from outside. A header named by a folder of the
    program ("game/G.h") names that folder, there or not."""
    candidates = [posixpath.join(posixpath.dirname(including), spelled)] if quoted else []
    candidates.append(spelled)
    for candidate in candidates:
        path = posixpath.normpath(candidate)
        if path.startswith("../") or path == ".." or posixpath.isabs(path):
            continue
        if (repo / path).is_file():
            return path
    named = posixpath.normpath(spelled)
    return named if posixpath.dirname(named) in folders else None


def standard_permissions(repo):
    """docs/ARCHITECTURE.md's table of the standard headers that reach the
    system: each header and the core folders that may use it."""
    doc = repo / "docs" / "ARCHITECTURE.md"
    allowed = {}
    if doc.is_file():
        for header, folders in re.findall(r"^\|\s*`<([^>`]+)>`\s*\|\s*([^|]*)\|", doc.read_text(), re.M):
            allowed.setdefault(header, set()).update(f.strip(" `") for f in folders.split(",") if f.strip())
    return allowed


def header_fault(folder, header, quoted, permissions):
    """Why the folder may not use the header from outside the repository, or None."""
    spelled = f'"{header}"' if quoted else f"<{header}>"
    if quoted:
        return f'includes {spelled}, which is no file of the repository: write a system header in angle brackets'
    for system, pattern, allowed in SYSTEM_HEADERS:
        if pattern.match(header):
            if folder in allowed:
                return None
            return f"includes {spelled}: {system} headers belong in {', '.join(sorted(allowed))} alone"
    if header in ALLOWED_STANDARD:
        return None
    if header in SYSTEM_REACHING_STANDARD:
        if folder not in CORE or folder in permissions.get(header, set()):
            return None
        where = sorted(permissions.get(header, ()))
        return (f"includes {spelled}, which reaches the system: docs/ARCHITECTURE.md allows it "
                + (f"in {', '.join(where)} alone" if where else "in no core folder"))
    if header in C_STANDARD and folder not in CORE:
        return None
    return f"includes {spelled}, which is on no list of the headers this folder may use"


def check_sources(repo):
    files, faults = program_files(repo)
    texts = {rel: without_comments((repo / rel).read_text(errors="replace")) for rel in files}
    macros = object_macros(texts.values())
    permissions = standard_permissions(repo)
    folders = {posixpath.dirname(rel) for rel in files}
    edges = {folder: set() for folder in folders}
    pending = list(files)
    done = set()
    while pending:
        rel = pending.pop()
        if rel in done:
            continue
        done.add(rel)
        if rel not in texts:
            texts[rel] = without_comments((repo / rel).read_text(errors="replace"))
        folder = posixpath.dirname(rel)
        for spelled, quoted in includes_of(texts[rel], macros):
            if spelled is None:
                faults.append(f"{rel} includes through {quoted}, which names no header the check can follow")
                continue
            target = resolve(repo, rel, spelled, quoted, folders)
            if target is None:
                fault = header_fault(folder, spelled, quoted, permissions)
                if fault:
                    faults.append(f"{rel} {fault}")
                continue
            target_folder = posixpath.dirname(target)
            if target_folder != folder:
                edges.setdefault(folder, set()).add(target_folder)
            if not left_out(target.split("/")[0]) and (repo / target).is_file():
                pending.append(target)
    return edges, faults


def forbidden_edges(edges):
    """Each edge the allow-list does not name, and each folder it has no line for."""
    faults = []
    for folder in sorted(edges):
        if folder not in ALLOWED:
            faults.append(f"{folder} has no line in the allow-list of tools/layers.py")
            continue
        for target in sorted(edges[folder] - ALLOWED[folder]):
            faults.append(f"{folder} may not include headers of {target}")
    return faults


# --- the build -----------------------------------------------------------------

def cmake_commands(text):
    """Each command of a CMake file as (name, arguments), comments dropped,
    quoted and bracket arguments as one word each."""
    commands, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("#[[", i) or re.match(r"#\[=*\[", text[i:i + 10]):
            close = "]" + re.match(r"#\[(=*)\[", text[i:]).group(1) + "]"
            end = text.find(close, i)
            i = n if end < 0 else end + len(close)
            continue
        if text[i] == "#":
            end = text.find("\n", i)
            i = n if end < 0 else end
            continue
        match = re.compile(r"([A-Za-z_]\w*)\s*\(").match(text, i)
        if not match:
            i += 1
            continue
        name, i = match.group(1).lower(), match.end()
        args, depth, word = [], 1, None
        while i < n and depth > 0:
            c = text[i]
            if c == '"':
                j = i + 1
                while j < n and text[j] != '"':
                    j += 2 if text[j] == "\\" else 1
                args.append(text[i + 1:j])
                i = j + 1
                word = None
                continue
            if c == "#" and word is None:
                end = text.find("\n", i)
                i = n if end < 0 else end
                continue
            if c in "()":
                depth += 1 if c == "(" else -1
                word = None
                i += 1
                continue
            if c.isspace():
                word = None
                i += 1
                continue
            if word is None:
                args.append("")
                word = len(args) - 1
            args[word] += c
            i += 1
        commands.append((name, args))
    return commands


GLOBAL_COMMANDS = {"link_libraries", "include_directories", "add_compile_options", "add_link_options",
                   "add_definitions", "add_compile_definitions", "link_directories"}
GLOBAL_VARIABLE = re.compile(r"^CMAKE_(C|CXX|EXE_LINKER|SHARED_LINKER|MODULE_LINKER|STATIC_LINKER)_FLAGS\w*$|"
                             r"^CMAKE_CXX_STANDARD\w*$|^CMAKE_CXX_EXTENSIONS$|^CMAKE_POSITION_INDEPENDENT_CODE$")
DIRECTORY_PROPERTIES = {"COMPILE_OPTIONS", "COMPILE_DEFINITIONS", "INCLUDE_DIRECTORIES", "LINK_OPTIONS",
                        "LINK_DIRECTORIES"}
TARGET_PROPERTIES = {"INCLUDE_DIRECTORIES", "INTERFACE_INCLUDE_DIRECTORIES", "LINK_LIBRARIES",
                     "INTERFACE_LINK_LIBRARIES", "SOURCES", "INTERFACE_SOURCES"}
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES",
                 "debug", "optimized", "general"}
LIBRARY_KEYWORDS = {"STATIC", "SHARED", "MODULE", "OBJECT", "INTERFACE", "EXCLUDE_FROM_ALL", "WIN32",
                    "MACOSX_BUNDLE", "PUBLIC", "PRIVATE", "IMPORTED", "GLOBAL", "UNKNOWN"}


# A library that stands for the implementation of a folder's declarations:
# linking it counts as linking that folder.
IMPLEMENTS = {"host_machine": "host/machine"}


class Build:
    """The targets of the CMake files and what they link, include and compile.
    A name may be added in more than one folder, each chosen by another
    host; a target is its name and its folder."""

    def __init__(self, repo):
        self.defined = {}        # name -> the folders whose CMake files add it
        self.alias = {}          # (alias, folder) -> target name
        self.links = {}          # (name, folder of the naming file) -> [(item, file)]
        self.sources = {}        # (name, folder of the naming file) -> [source]
        self.includes = {}       # (name, folder of the naming file) -> [(path, file)]
        self.given = set()       # (name, folder) given its include folder and options
        self.faults = []
        for cmake in sorted(list(repo.rglob("CMakeLists.txt")) + list(repo.rglob("*.cmake"))):
            rel = cmake.relative_to(repo)
            if rel.parts[0].startswith(BUILD_FOLDERS):
                continue
            self.read(rel.as_posix(), cmake.read_text(errors="replace"))

    def read(self, rel, text):
        folder = posixpath.dirname(rel)
        if rel.endswith(".cmake") and not rel.endswith("CMakeLists.txt"):
            folder = "cmake" if folder.startswith("cmake") else folder
        # Paths from the top are written "./folder/...", all others are the file's own folder's.
        here = posixpath.join(".", folder) if folder else "."
        variables = {"CMAKE_CURRENT_SOURCE_DIR": [here], "PROJECT_SOURCE_DIR": ["."],
                     "CMAKE_SOURCE_DIR": ["."], "CMAKE_CURRENT_LIST_DIR": [here]}
        depth = 0
        for name, args in cmake_commands(text):
            self.check_global(rel, name, args)
            if name in ("function", "macro"):
                depth += 1
            elif name in ("endfunction", "endmacro"):
                depth -= 1
            if depth > 0:
                continue
            words = [w for a in args for w in self.expand(a, variables)]
            if name == "set" and args:
                variables[args[0]] = [w for w in words[1:] if w not in ("PARENT_SCOPE", "CACHE")]
            elif name == "list" and len(args) >= 2 and args[0].upper() == "APPEND":
                variables.setdefault(args[1], []).extend(words[2:])
            elif name == "file" and len(args) >= 2 and args[0].upper() in ("GLOB", "GLOB_RECURSE"):
                variables[args[1]] = [w for w in words[2:] if w not in ("CONFIGURE_DEPENDS", "LIST_DIRECTORIES")]
            elif name in ("add_library", "add_executable") and words:
                self.add_target(rel, folder, name, words)
            elif name == "target_link_libraries" and words:
                self.links.setdefault((words[0], folder), []).extend((w, rel) for w in words[1:])
            elif name == "target_sources" and words:
                self.sources.setdefault((words[0], folder), []).extend(
                    w for w in words[1:] if w not in ("PRIVATE", "PUBLIC", "INTERFACE"))
            elif name == "target_include_directories" and words:
                self.includes.setdefault((words[0], folder), []).extend(
                    (w, rel) for w in words[1:] if w not in ("PRIVATE", "PUBLIC", "INTERFACE", "SYSTEM",
                                                             "BEFORE", "AFTER"))
            elif name in ("target_compile_options", "target_link_options") and words:
                for w in words[1:]:
                    if w.startswith(("-I", "-isystem", "-iquote", "-L", "-l")):
                        self.includes.setdefault((words[0], folder), []).append((w, rel))
            elif name in ("set_target_properties", "set_property") and words:
                self.check_target_properties(rel, name, words)
            elif name == "quintara_folder_headers" and words:
                self.given.add((words[0], folder))

    def expand(self, word, variables):
        for _ in range(8):
            match = re.search(r"\$\{(\w+)\}", word)
            if not match:
                break
            name = match.group(1)
            if name not in variables:
                if name in ("CMAKE_CURRENT_BINARY_DIR", "CMAKE_BINARY_DIR", "PROJECT_BINARY_DIR"):
                    word = word.replace(match.group(0), "<build>")
                    continue
                return [word]
            values = variables[name]
            if match.group(0) == word:
                return [w for v in values for w in self.expand(v, variables)]
            word = word.replace(match.group(0), ";".join(values))
        return [w for w in word.split(";") if w]

    def check_global(self, rel, name, args):
        if name in GLOBAL_COMMANDS:
            self.faults.append(f"{rel}: {name}() gives the whole build at once what belongs to single targets")
        elif name in ("set", "string") and args:
            variable = args[1] if name == "string" and len(args) > 1 and args[0].upper() == "APPEND" else args[0]
            if (name == "set" or args[0].upper() == "APPEND") and GLOBAL_VARIABLE.match(variable):
                self.faults.append(f"{rel}: {variable} sets a flag for the whole build; "
                                   "give it per target (cmake/Targets.cmake)")
        elif name == "set_directory_properties" or (name == "set_property" and args and args[0] == "DIRECTORY"):
            if DIRECTORY_PROPERTIES & set(args):
                self.faults.append(f"{rel}: {name}() gives a whole folder flags, include folders or links")

    def check_target_properties(self, rel, name, words):
        if name == "set_property" and words[0] != "TARGET":
            return
        targets = words[1:words.index("PROPERTY")] if name == "set_property" and "PROPERTY" in words else words[:1]
        properties = set(words) & TARGET_PROPERTIES
        for target in targets:
            if properties and any(self.program_folder(f) for f in self.defined.get(target, ())):
                self.faults.append(f"{rel}: {target} gets {', '.join(sorted(properties))} past the rules")

    def add_target(self, rel, folder, name, words):
        target = words[0]
        if "${" in target:
            return
        if len(words) >= 3 and words[1] == "ALIAS":
            self.alias[(target, folder)] = words[2]
            return
        if "IMPORTED" in words:
            return
        self.defined.setdefault(target, []).append(folder)
        if folder in ("", "."):
            self.faults.append(f"{rel}: {target} is built at the top, in no folder of the program")
        self.sources.setdefault((target, folder), []).extend(w for w in words[1:] if w not in LIBRARY_KEYWORDS)

    @staticmethod
    def program_folder(folder):
        return folder not in ("", ".") and not left_out(folder.split("/")[0])

    def targets_named(self, name, near):
        """The targets a name means in a file of the folder near: the one of
        that folder when it adds one, else every one of that name."""
        aliases = [(a, f) for a, f in self.alias if a == name]
        if aliases:
            own = [key for key in aliases if key[1] == near] or aliases
            return [t for key in own for t in self.targets_named(self.alias[key], key[1])]
        folders = self.defined.get(name, [])
        return [(name, near)] if near in folders else [(name, f) for f in folders]

    @staticmethod
    def label(target, duplicated):
        return f"{target[0]} ({target[1]})" if duplicated else target[0]

    def link_graph(self):
        """Each target and alias by its name (and folder, where the name is
        added in more than one), and what it links."""
        twice = {name for name, folders in self.defined.items() if len(folders) > 1}
        aliases = {a for a, _ in self.alias}

        def nodes(name, near):
            if name in aliases:
                return {name}
            return {self.label(t, t[0] in twice) for t in self.targets_named(name, near)}

        edges = {self.label((n, f), n in twice): set() for n, folders in self.defined.items() for f in folders}
        for (alias, near), target in self.alias.items():
            edges.setdefault(alias, set()).update(nodes(target, near))
        for (name, near), items in self.links.items():
            for node in nodes(name, near):
                for item, _ in items:
                    edges.setdefault(node, set()).update(nodes(item, near))
        return edges

    def program_links(self):
        twice = {name for name, folders in self.defined.items() if len(folders) > 1}
        return {self.label((n, f), n in twice) for n, folders in self.defined.items() for f in folders
                if self.program_folder(f)} | {a for a, f in self.alias if self.program_folder(f)}

    def check(self):
        faults = list(self.faults)
        for name, folders in sorted(self.defined.items()):
            faults += [f"{name} ({folder}) gets neither its include folder nor the build's options: "
                       "give them by quintara_folder_headers" for folder in folders
                       if self.program_folder(folder) and (name, folder) not in self.given]
        for (name, near), items in sorted(self.links.items()):
            for target in self.targets_named(name, near):
                if not self.program_folder(target[1]):
                    continue
                for item, rel in items:
                    if item not in LINK_KEYWORDS:
                        faults += self.link_fault(name, target[1], item, near, rel)
        for (name, near), paths in sorted(self.includes.items()):
            for target in self.targets_named(name, near):
                if self.program_folder(target[1]):
                    faults += [f"{rel}: {name} is given the include folder {path}; a folder's headers are "
                               "seen through the libraries it links alone (quintara_folder_headers)"
                               for path, rel in paths]
        for (name, near), sources in sorted(self.sources.items()):
            for target in self.targets_named(name, near):
                if self.program_folder(target[1]):
                    faults += [f for f in (self.source_fault(name, target[1], s, near) for s in sources) if f]
        return faults

    def link_fault(self, target, folder, item, near, rel):
        if "${" in item or item.startswith("$<"):
            return [f"{rel}: {target} links {item}, which the check cannot read"]
        if item in IMPLEMENTS:
            others = [IMPLEMENTS[item]]
        else:
            others = [f for _, f in self.targets_named(item, near)]
        if others:
            return [f"{rel}: {target} ({folder}) may not link {item} ({other})" for other in others
                    if other != folder and other not in ALLOWED.get(folder, set())]
        allowed = EXTERNAL_LIBRARIES.get(item, set())
        if item.lower().removeprefix("-l") in WIN32_LIBRARIES:
            allowed = {"host/windows"}
        if folder in allowed:
            return []
        return [f"{rel}: {target} ({folder}) may not link {item}, a library from outside"]

    def source_fault(self, target, folder, source, named_in):
        if source.startswith("<build>") or source.startswith("$<") or "${" in source:
            return None
        from_top = source.startswith("./")
        path = posixpath.normpath(source if from_top else posixpath.join(named_in or ".", source))
        if not any(ch in source for ch in "*?") and not c_file(pathlib.PurePosixPath(path)):
            return None
        if posixpath.dirname(path) == (folder or "."):
            return None
        return f"{target} ({folder}) compiles {source}, which is not of its folder"


# --- the built libraries ---------------------------------------------------------

CORE_LIBRARIES = ["kit", "player", "shell", "game", "app"]


def symbol_faults(build):
    nm = shutil.which("nm")
    filt = shutil.which("c++filt")
    libraries = []
    for name in CORE_LIBRARIES:
        found = sorted(pathlib.Path(build).rglob(f"lib{name}.a"))
        if found:
            libraries.append(found[0])
    if not libraries or not nm or not filt:
        return [], False
    undefined, defined = set(), set()
    for library in libraries:
        listing = subprocess.run([nm, "-P", "-g", str(library)], capture_output=True, text=True, check=True)
        for line in listing.stdout.splitlines():
            fields = line.split()
            if len(fields) < 2 or fields[0].endswith(":") or fields[0].endswith("]:"):
                continue
            (undefined if fields[1] == "U" else defined).add(fields[0])
    outside = sorted(undefined - defined)
    names = subprocess.run([filt], input="\n".join(outside), capture_output=True, text=True,
                           check=True).stdout.splitlines()
    faults = []
    for mangled, name in zip(outside, names):
        bare = re.sub(r"\(.*$", "", name) if not name.startswith(("typeinfo", "vtable")) else name
        bare = re.sub(r"@.*$", "", bare)
        if not RUNTIME_SYMBOLS.match(bare) and not RUNTIME_SYMBOLS.match(name):
            faults.append(f"the core libraries need {name}, which is neither theirs nor the C or C++ "
                          "runtime's: a function of the system or of a host declared by hand")
    return faults, True


# --- the whole check ---------------------------------------------------------------

def find_cycle(edges):
    """Returns one cycle as a list of nodes, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for successor in sorted(edges.get(node, ())):
            if state.get(successor) == "open":
                return stack[stack.index(successor):] + [successor]
            if successor not in state:
                found = visit(successor)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def show(title, edges):
    print(title)
    for node in sorted(edges):
        print(f"  {node} -> {', '.join(sorted(edges[node])) or '(nothing)'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("repo", nargs="?", default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("--build", help="a build folder whose core libraries are checked (default: REPO/build)")
    parser.add_argument("--no-build", action="store_true", help="check the sources and CMake files alone")
    options = parser.parse_args()
    repo = pathlib.Path(options.repo)
    includes, source_faults = check_sources(repo)
    build = Build(repo)
    links = build.link_graph()
    program = build.program_links()
    program_links = {t: e for t, e in links.items() if t in program}
    show("Folders, by the headers their sources include:", {f: e for f, e in includes.items()
                                                             if not left_out(f.split("/")[0])})
    show("CMake targets of the program, by what they link:", program_links)
    failed = False
    for name, edges in (("include", includes), ("link", links)):
        cycle = find_cycle(edges)
        if cycle:
            print(f"CYCLE in the {name} graph: {' -> '.join(cycle)}")
            failed = True
    faults = source_faults + forbidden_edges({f: e for f, e in includes.items() if not left_out(f.split("/")[0])})
    faults += build.check()
    build_folder = None if options.no_build else options.build or (repo / "build")
    if build_folder and pathlib.Path(build_folder).is_dir():
        symbols, checked = symbol_faults(build_folder)
        faults += symbols
        if checked:
            print(f"Symbols of the core libraries in {build_folder} checked against the runtime's.")
    elif options.build:
        faults.append(f"there is no build folder {options.build}")
    for fault in dict.fromkeys(faults):
        print(f"NOT ALLOWED: {fault}")
        failed = True
    if not failed:
        print("No cycle, every include, link and symbol allowed: every dependency runs one way.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
