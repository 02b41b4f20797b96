#!/usr/bin/env python3
"""Runs a test program under strace and fails on every call of the program
that names a path inside a group folder or a company folder.

A group's files and its company folders' files are reached only relative to
a folder the program holds open. At the system calls that shows as: a call
that names such a file gives a held folder's descriptor and one name in it
(openat(4</.../Koncern/bin>, "SamkData.bin", ...)), never a path that runs
through the folder's name (openat(AT_FDCWD, "/.../Koncern/bin/SamkData.bin")).
Two calls may name the group folder itself: the lock's open of it (a folder
only, no link followed: O_DIRECTORY|O_NOFOLLOW) and a document handed to the
desktop by name (the argument of the program started).

Which folders are group and company folders is read from the trace itself:
a folder whose "bin" holds one of the group's files ("SamkData.bin", its
temporary file, "Valuta.mal", "ArDok.bin", the attachments' "BlkOLE.bin" and
folder), or that holds the lock "BsLock.dat" or "BOLAG.BIN", named by any
call, is one, whatever the test or the program
called it. Only folders below the run's own temporary folder (TMPDIR, made
for the run) are judged: the shipped files the tests read from the source
tree are no one's shared folder.

Each call is put down to the code that made it from its stack (strace -k):
the innermost frame of a program file (src/, platform layer left out: its
functions are what the program calls) before any frame of a test file. A
call whose stack reaches a test file first is the test's own (a fixture that
writes a group by name) and is not judged. The list names the function, its
file and line (addr2line) and the kind of path.

Usage:
  traced_run.py --source-root DIR [--allow FILE] [--program-dir DIR]...
                [--expect NAME,...] -- PROGRAM ARGS...

--allow names a file of functions whose by-name calls are known and left for
the next change (one qualified name a line, '#' comments); they are listed
but do not fail the run. --program-dir adds a source folder whose code counts
as the program's (the checker's self-test). --expect turns the run into a
self-test: it passes when the functions found are exactly these.
"""

import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Names that make their folder (or, in "bin", the folder above) a group or a
# company folder; compared without regard to letter case.
GROUP_BIN_FILES = {"samkdata.bin", "~samkdata.tmp", "valuta.mal", "ardok.bin", "blkole.bin", "blkolefgar.bin",
                   "blkole", "blkolefgar"}
GROUP_FILES = {"bslock.dat"}
COMPANY_FILES = {"bolag.bin"}

CALL_RE = re.compile(r"^(\d+)\s+([a-z_0-9]+)\((.*)$")
RESUMED_RE = re.compile(r"^(\d+)\s+<\.\.\. ([a-z_0-9]+) resumed>")
FRAME_RE = re.compile(r"^ > (\S+?)\((.*)\) \[(0x[0-9a-f]+)\]$")
FRAME_NOSYM_RE = re.compile(r"^ > (\S+?)\(\) \[(0x[0-9a-f]+)\]$")
# A descriptor as strace -y shows it: 4</tmp/x/Koncern/bin>, AT_FDCWD</tmp>.
FD_RE = re.compile(r"^(?:AT_FDCWD|-?\d+)<(.*)>$")


def split_args(text):
    """The top-level arguments of a call's text (after the opening '(')."""
    args, depth, current, quoted, escape = [], 0, [], False, False
    for ch in text:
        if quoted:
            current.append(ch)
            if escape:
                escape = False
            elif ch == "\\":
                escape = True
            elif ch == '"':
                quoted = False
            continue
        if ch == '"':
            quoted = True
            current.append(ch)
        elif ch in "([{<":
            depth += 1
            current.append(ch)
        elif ch in ")]}>":
            if depth == 0 and ch == ")":
                args.append("".join(current).strip())
                return args
            depth -= 1
            current.append(ch)
        elif ch == "," and depth == 0:
            args.append("".join(current).strip())
            current = []
        else:
            current.append(ch)
    args.append("".join(current).strip())
    return args


def unquote(text):
    """The bytes of a strace string literal as text (UTF-8), or None."""
    if len(text) < 2 or text[0] != '"':
        return None
    body = text[1:text.rindex('"')] if text.count('"') >= 2 else text[1:]
    raw = bytearray()
    i = 0
    while i < len(body):
        ch = body[i]
        if ch == "\\" and i + 1 < len(body):
            nxt = body[i + 1]
            simple = {"n": 10, "t": 9, "r": 13, "\\": 92, '"': 34, "v": 11, "f": 12}
            if nxt in simple:
                raw.append(simple[nxt])
                i += 2
                continue
            if nxt == "x" and i + 3 < len(body) + 1:
                raw.append(int(body[i + 2:i + 4], 16))
                i += 4
                continue
            if nxt.isdigit():
                j = i + 1
                while j < len(body) and j < i + 4 and body[j] in "01234567":
                    j += 1
                raw.append(int(body[i + 1:j], 8))
                i = j
                continue
        raw.extend(ch.encode("utf-8"))
        i += 1
    return raw.decode("utf-8", "replace")


class Call:
    def __init__(self, pid, name, args, line):
        self.pid = pid
        self.name = name
        self.args = args
        self.line = line
        self.frames = []  # (binary, symbol, address), innermost first
        self.paths = []   # (resolved path, by name?, argument index)


def parse_trace(path):
    calls = []
    current = None
    unfinished = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith(" > "):
                if current is None:
                    continue
                m = FRAME_RE.match(line)
                if m:
                    current.frames.append((m.group(1), m.group(2), m.group(3)))
                else:
                    m = FRAME_NOSYM_RE.match(line)
                    if m:
                        current.frames.append((m.group(1), "", m.group(2)))
                continue
            m = RESUMED_RE.match(line)
            if m:
                # The rest of a call another thread's call interrupted: its
                # arguments were on the first line, its stack follows here.
                current = unfinished.pop(int(m.group(1)), None)
                continue
            m = CALL_RE.match(line)
            if not m:
                current = None
                continue
            current = Call(int(m.group(1)), m.group(2), split_args(m.group(3)), line)
            calls.append(current)
            if line.endswith("<unfinished ...>"):
                unfinished[current.pid] = current
                current = None
    return calls


def resolve_paths(call):
    """The paths a call names, each resolved and marked whether it goes by a
    name (through the folders of a path) or relative to a held folder."""
    args = call.args
    result = []
    pending_dir = None
    for index, arg in enumerate(args):
        fd = FD_RE.match(arg)
        if fd:
            pending_dir = (arg.startswith("AT_FDCWD"), fd.group(1))
            continue
        if arg.startswith("["):
            # execve's argument list: the desktop gets a document by name.
            for item in re.findall(r'"(?:[^"\\]|\\.)*"', arg):
                text = unquote(item)
                if text and text.startswith("/"):
                    result.append((os.path.normpath(text), "argument", index))
            pending_dir = None
            continue
        text = unquote(arg)
        if text is None:
            pending_dir = None
            continue
        if text.startswith("/proc/self/fd/") or re.match(r"^/proc/\d+/fd/", text):
            # A held folder's own name for this process: no name of the
            # shared folder is looked up.
            pending_dir = None
            continue
        if text.startswith("/"):
            result.append((os.path.normpath(text), "path", index))
        elif pending_dir is not None:
            cwd, folder = pending_dir
            full = os.path.normpath(os.path.join(folder, text)) if text else folder
            if cwd:
                result.append((full, "path", index))
            elif "/" in text.rstrip("/") or text in ("..",):
                result.append((full, "path", index))
            else:
                result.append((full, "held", index))
        pending_dir = None
    call.paths = result


def find_roots(calls, temp_root):
    groups, companies = set(), set()
    for call in calls:
        for path, _, _ in call.paths:
            if not path.startswith(temp_root + "/"):
                continue
            base = os.path.basename(path).lower()
            parent = os.path.dirname(path)
            if base in GROUP_BIN_FILES and os.path.basename(parent).lower() == "bin":
                groups.add(os.path.dirname(parent))
            elif base in GROUP_FILES:
                groups.add(parent)
            elif base in COMPANY_FILES:
                companies.add(parent)
    return groups, companies


def root_of(path, groups, companies):
    """The innermost group or company folder the path lies in or names."""
    best = None
    for root, kind in [(g, "grupp") for g in groups] + [(c, "bolag") for c in companies]:
        if path == root or path.startswith(root + "/"):
            if best is None or len(root) > len(best[0]):
                best = (root, kind)
    return best


class Symbolizer:
    """addr2line over every binary of the build the stacks pass through."""

    def __init__(self, source_root):
        self.source_root = source_root.rstrip("/") + "/"
        self.cache = {}

    @staticmethod
    def segments(binary):
        """The loaded segments as (file offset, size, address): strace gives
        a frame as an offset in the file, addr2line wants the address."""
        try:
            out = subprocess.run(["readelf", "-lW", binary], capture_output=True, text=True,
                                 check=False).stdout
        except OSError:
            return []
        found = []
        for line in out.splitlines():
            parts = line.split()
            if parts[:1] == ["LOAD"] and len(parts) >= 6:
                found.append((int(parts[1], 16), int(parts[4], 16), int(parts[2], 16)))
        return found

    def resolve(self, wanted):
        by_binary = collections.defaultdict(set)
        for binary, address in wanted:
            if (binary, address) not in self.cache:
                by_binary[binary].add(address)
        for binary, addresses in by_binary.items():
            ordered = sorted(addresses)
            loads = self.segments(binary)

            def to_address(offset):
                for start, size, vaddr in loads:
                    if start <= offset < start + size:
                        return offset - start + vaddr
                return offset

            # The return address lies after the call: one byte back is in it.
            queries = ["0x%x" % to_address(max(int(a, 16) - 1, 0)) for a in ordered]
            try:
                out = subprocess.run(["addr2line", "-C", "-f", "-e", binary] + queries,
                                     capture_output=True, text=True, check=False).stdout.splitlines()
            except OSError:
                out = []
            for i, address in enumerate(ordered):
                function = out[2 * i] if 2 * i < len(out) else "??"
                place = out[2 * i + 1] if 2 * i + 1 < len(out) else "??:0"
                place = re.sub(r" \(discriminator \d+\)$", "", place)
                self.cache[(binary, address)] = (function, place)

    def place(self, binary, address):
        return self.cache.get((binary, address), ("??", "??:0"))

    def relative(self, place):
        file = place.rsplit(":", 1)[0]
        if file.startswith(self.source_root):
            return place[len(self.source_root):]
        # An object the compiler cache took from another checkout of the
        # project names that checkout's files: the part from "src/" or
        # "tests/" on is ours when the file stands in our tree.
        for part in ("/src/", "/tests/"):
            at = file.rfind(part)
            if at >= 0 and os.path.exists(self.source_root + file[at + 1:]):
                return place[at + 1:]
        return None


def qualified_name(symbol):
    """A demangled symbol without its parameters and offset."""
    symbol = re.sub(r"\+0x[0-9a-f]+$", "", symbol)
    depth = 0
    for i, ch in enumerate(symbol):
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif ch == "(" and depth == 0 and not symbol[i:].startswith("(anonymous namespace)"):
            return symbol[:i]
    return symbol


def attribute(call, symbolizer, program_dirs):
    """(function, place, layer function) of the program code that made the
    call, or None when a test file's frame comes first."""
    layer = None
    found = None
    for binary, symbol, address in call.frames:
        function, place = symbolizer.place(binary, address)
        relative = symbolizer.relative(place)
        if relative is None:
            continue
        name = qualified_name(symbol) if symbol else function
        if "PlantLinkOnOpen" in symbol and found is None:
            return None  # a test's fault hook planting a link, called from the program
        if found is not None:
            # The caller, to tell a helper's callers apart in the list.
            if relative.startswith("src/") and not relative.startswith("src/platform/"):
                return found + (name,)
            if relative.startswith("tests/"):
                return found + ("a test",)
            continue
        if any(relative.startswith(d) for d in program_dirs):
            return name, relative, layer, ""
        if relative.startswith("src/platform/"):
            layer = layer or name
            continue
        if relative.startswith("src/"):
            found = (name, relative, layer)
            continue
        if relative.startswith("tests/"):
            return None
    if found is not None:
        return found + ("",)
    return ("(no frame of the program)", "?", layer, "") if layer else None


def is_lock_open(call, path, root):
    if path != root or call.name not in ("openat", "open"):
        return False
    flags = " ".join(call.args)
    return "O_DIRECTORY" in flags and "O_NOFOLLOW" in flags


def read_allow(path):
    allowed = {}
    if not path:
        return allowed
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if line:
                allowed[line] = True
    return allowed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source-root", required=True)
    parser.add_argument("--allow")
    parser.add_argument("--program-dir", action="append", default=[])
    parser.add_argument("--expect")
    parser.add_argument("--keep", help="keep the raw trace in this file")
    parser.add_argument("--from-trace", help="judge a trace kept earlier (--keep, with --temp-root) instead of running")
    parser.add_argument("--temp-root", help="the temporary folder of the kept trace's run")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    if options.from_trace:
        calls = parse_trace(options.from_trace)
        return judge(options, calls, options.temp_root)
    if not command:
        parser.error("no program to run")
    if shutil.which("strace") is None:
        print("strace is missing (scripts/install-deps.sh installs it)")
        return 1

    work = tempfile.mkdtemp(prefix="samtrak-trace-")
    temp_root = os.path.realpath(os.path.join(work, "tmp"))
    os.mkdir(temp_root)
    trace = os.path.join(work, "trace.txt")
    env = dict(os.environ)
    env["TMPDIR"] = temp_root
    # The leak checker cannot work under a tracer; the untraced runs of the
    # same tests check for leaks.
    asan = env.get("ASAN_OPTIONS", "")
    env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"
    try:
        run = subprocess.run(["strace", "-f", "-qq", "-k", "-y", "-s", "4096", "-e", "trace=%file",
                              "-o", trace] + command, env=env, check=False)
        if run.returncode != 0:
            # A test that waits on a clock may fail at the tracer's pace; the
            # untraced runs judge the tests, this one the calls made.
            print("note: the traced program ended with exit %d" % run.returncode)
        calls = parse_trace(trace)
        if options.keep:
            shutil.copyfile(trace, options.keep)
            print("trace kept in %s, temporary folder %s" % (options.keep, temp_root))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return judge(options, calls, temp_root)


def judge(options, calls, temp_root):
    for call in calls:
        resolve_paths(call)
    groups, companies = find_roots(calls, temp_root)

    suspects = []
    for call in calls:
        for path, how, _ in call.paths:
            if how == "held":
                continue
            root = root_of(path, groups, companies)
            if root is None:
                continue
            if how == "argument" and call.name == "execve":
                continue  # a document handed to the desktop by name
            if is_lock_open(call, path, root[0]):
                continue
            suspects.append((call, path, root))
            break

    symbolizer = Symbolizer(os.path.realpath(options.source_root))
    wanted = set()
    for call, _, _ in suspects:
        for binary, _, address in call.frames:
            if binary.startswith("/usr/") or binary.startswith("/lib"):
                continue
            wanted.add((binary, address))
    symbolizer.resolve(wanted)

    program_dirs = [d.rstrip("/") + "/" for d in options.program_dir]
    found = collections.OrderedDict()
    for call, path, (root, kind) in suspects:
        who = attribute(call, symbolizer, program_dirs)
        if who is None:
            continue
        function, place, layer, caller = who
        inside = os.path.relpath(path, root)
        shown = "<%s>" % kind if inside == "." else "<%s>/%s" % (kind, inside)
        shown = re.sub(r"/[^/]*-[A-Za-z0-9]{6}$", "/<privat namn>", shown)
        key = (function, place, call.name, shown)
        found.setdefault(function, collections.OrderedDict())[key] = (layer, caller)

    if not groups and not companies:
        print("no group or company folder was reached: nothing was checked")
        return 1
    allowed = read_allow(options.allow)
    failing = [f for f in found if f not in allowed]
    print("group folders: %d, company folders: %d, calls traced: %d" % (len(groups), len(companies), len(calls)))
    for function, entries in found.items():
        mark = "left for the next change" if function in allowed else "BY NAME"
        print("%s: %s" % (mark, function))
        for (_, place, name, shown), (layer, caller) in entries.items():
            through = " via %s" % layer if layer else ""
            called = " (called from %s)" % caller if caller else ""
            print("    %s %s %s%s%s" % (place, name, shown, through, called))

    if options.expect is not None:
        expected = set(e for e in options.expect.split(",") if e)
        if set(found) != expected:
            print("self-test: expected %s, found %s" % (sorted(expected), sorted(found)))
            return 1
        print("self-test: the by-name calls found are exactly the scratch's")
        return 0
    if failing:
        print("%d function(s) name a path inside a group or company folder" % len(failing))
        return 1
    print("no call of the program names a path inside a group or company folder")
    return 0


if __name__ == "__main__":
    sys.exit(main())
