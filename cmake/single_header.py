"""Makes checklib.hpp: the whole library in one header, for a checker that is one source file
compiled with a judge's own plain command, with nothing installed.

    python3 cmake/single_header.py --root DIR --output FILE --depfile FILE --version V
        --headers H... --sources S... --posix P... --windows W...

--posix and --windows name each system's platform files, its sources and the headers they
share.

The public headers come first, then the sources, each preceded by the library's own headers it
includes (each once, where it is first needed); the includes of the library's own files are
dropped, the system's stay where they stand. The platform files go last, each system's under
its own #if, so that the judge's system picks its own. A macro of the library's is renamed to
CHECKLIB_ and its name, so that the header defines no name a setter might use.

The sources are compiled separately in the library, so the names in their anonymous namespaces
never meet there; in one translation unit they do, and a setter's `using namespace checklib`
would bring them all in. So each such name is renamed after its file (checklib_stream_advance),
in code only, not where it names a member or a qualified name. A name that a header holds as
well is left as it is, since there it may be another entity: if one of those is declared in the
anonymous namespaces of two files, or in one and called in another, it would be a redefinition
or, worse, another overload that a call might silently pick, and the generator refuses to make
the header and names them.
"""

import argparse
import os
import re
import sys

INCLUDE_OWN = re.compile(r'^\s*#\s*include\s+"([^"]+)"\s*$')
PRAGMA_ONCE = re.compile(r"^\s*#\s*pragma\s+once\s*$")
DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_][A-Za-z0-9_]*)", re.M)
TOP_NAMESPACE = re.compile(r"^namespace ([A-Za-z_][A-Za-z0-9_:]*) \{", re.M)

KEYWORDS = set("""
alignas alignof asm auto bool break case catch char char16_t char32_t char8_t class const
constexpr const_cast continue decltype default delete do double dynamic_cast else enum explicit
export extern false float for friend goto if inline int long mutable namespace new noexcept
nullptr operator private protected public register reinterpret_cast return short signed sizeof
static static_assert static_cast struct switch template this thread_local throw true try typedef
typeid typename union unsigned using virtual void volatile wchar_t while __attribute__
int8_t int16_t int32_t int64_t uint8_t uint16_t uint32_t uint64_t size_t intptr_t uintptr_t
""".split())


def fail(message):
    sys.stderr.write("single_header: %s\n" % message)
    sys.exit(1)


def code_only(text):
    """The text with comments, string and character literals and preprocessor lines blanked."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A directive runs to its line's end, with continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    i += 1
                i += 1
            continue
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(" " + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(" ")
            i = j + 1
            continue
        out.append(c)
        if c == "\n":
            line_start = True
        elif not c.isspace():
            line_start = False
        i += 1
    return "".join(out)


def rename(text, names):
    """The text with each identifier of `names` in its code renamed, but for a member or a
    qualified name (after ., -> or ::); comments, literals and directives stay as they are."""
    if not names:
        return text
    out = []
    last = ""  # the last two characters of code before this point, blanks aside
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        start = i
        code = False
        if line_start and c == "#":
            while i < n and text[i] != "\n":
                i += 2 if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n" else 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif c in "\"'":
            i += 1
            while i < n and text[i] != c:
                i += 2 if text[i] == "\\" else 1
            i += 1
            code = True
        elif c.isalpha() or c == "_":
            while i < n and (text[i].isalnum() or text[i] == "_"):
                i += 1
            word = text[start:i]
            if word in names and not last.endswith((".", "->", "::")):
                word = names[word]
            out.append(word)
            last = (last + word)[-2:]
            line_start = False
            continue
        elif c.isdigit():
            while i < n and (text[i].isalnum() or text[i] in "_.'"):
                i += 1
            code = True
        else:
            i += 1
            code = not c.isspace()
        out.append(text[start:i])
        if code:
            last = (last + text[start:i])[-2:]
        if c == "\n":
            line_start = True
        elif not c.isspace():
            line_start = False
    return "".join(out)


TOKEN = re.compile(r"[A-Za-z_][A-Za-z0-9_]*|::|->|\S")


def anonymous_names(code):
    """The names declared directly in the anonymous namespaces of a file's code."""
    names = set()
    tokens = TOKEN.findall(code)
    i = 0
    while i < len(tokens):
        if tokens[i] == "namespace" and i + 1 < len(tokens) and tokens[i + 1] == "{":
            depth, paren, j = 0, 0, i + 2
            initializer = False  # after the = of a declaration, before its ;
            while j < len(tokens):
                t = tokens[j]
                if t == "}" and depth == 0:
                    break
                if depth == 0 and paren == 0 and t in ("=", ";"):
                    initializer = t == "="
                if t == "{":
                    depth += 1
                elif t == "}":
                    depth -= 1
                elif t in "([":
                    paren += 1
                elif t in ")]":
                    paren -= 1
                elif depth == 0 and paren == 0 and not initializer and re.match(r"[A-Za-z_]", t):
                    after = tokens[j + 1] if j + 1 < len(tokens) else ""
                    before = tokens[j - 1]
                    declares = before in ("struct", "class", "enum", "union") or (
                        after in ("(", "=", ";", "[", "{", ",", ":") and before not in (
                            "::", ".", "->", "namespace"))
                    if declares and t not in KEYWORDS:
                        names.add(t)
                j += 1
            i = j
        i += 1
    return names


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--output", required=True)
    ap.add_argument("--depfile")
    ap.add_argument("--version", required=True)
    ap.add_argument("--headers", nargs="+", required=True)
    ap.add_argument("--sources", nargs="+", required=True)
    ap.add_argument("--posix", nargs="+", required=True)
    ap.add_argument("--windows", nargs="+", required=True)
    opts = ap.parse_args()
    root = os.path.abspath(opts.root)

    # A file is named as it is included: a public header from include/, the rest from the root.
    def own(path):
        name = os.path.relpath(os.path.abspath(path), root).replace(os.sep, "/")
        return name[len("include/"):] if name.startswith("include/") else name

    def located(name):
        public = os.path.join(root, "include", name)
        return public if os.path.isfile(public) else os.path.join(root, name)

    # Each platform file by its system: the files of one system meet, those of two never do.
    system = {own(p): "posix" for p in opts.posix}
    system.update({own(p): "windows" for p in opts.windows})
    platform = set(system)
    texts = {}

    def read(name):
        if name not in texts:
            path = located(name)
            if not os.path.isfile(path):
                fail("%s includes %s, which is not in %s" % (name, name, root))
            with open(path, encoding="utf-8") as f:
                texts[name] = f.read()
        return texts[name]

    emitted = []
    renames = {}

    def dependencies(name):
        """The library's own files that `name` includes, before it, each once."""
        files = []
        for line in read(name).splitlines():
            match = INCLUDE_OWN.match(line)
            if match and not match.group(1).endswith(".inc") and match.group(1) not in emitted:
                files += emit(match.group(1))
        return files

    def emit(name):
        emitted.append(name)
        return dependencies(name) + [name]

    def body(name):
        lines = []
        depth = paren = 0
        wrapped = False  # inside a namespace checklib of the generator's own
        text = rename(read(name), renames.get(name, {}))
        for line, code_line in zip(text.splitlines(), code_only(text).split("\n")):
            included = INCLUDE_OWN.match(line)
            # A generated table (.inc) is part of the code that includes it: it stands there.
            if included and included.group(1).endswith(".inc"):
                lines += read(included.group(1)).splitlines()
                continue
            if included or PRAGMA_ONCE.match(line):
                continue
            stripped = code_line.strip()
            if depth == 0 and paren == 0:
                directive = line.lstrip().startswith("#")
                match = TOP_NAMESPACE.match(line)
                outside = directive or stripped.startswith(("namespace", 'extern "C"', "extern"))
                if wrapped and outside:
                    lines.append("}  // namespace checklib")
                    wrapped = False
                # A namespace of the library's own stands inside checklib, like all else, and
                # so does anything defined outside a namespace.
                if match and match.group(1).split("::")[0] != "checklib":
                    line = "namespace checklib::%s {" % match.group(1) + line[match.end():]
                elif stripped and not outside and not wrapped:
                    lines.append("namespace checklib {")
                    wrapped = True
            depth += code_line.count("{") - code_line.count("}")
            paren += code_line.count("(") - code_line.count(")")
            lines.append(line)
        if wrapped:
            lines.append("}  // namespace checklib")
        return ["// ---- %s" % name] + lines + [""]

    common_files = []
    for name in [own(h) for h in opts.headers] + [own(s) for s in opts.sources]:
        if name not in emitted and name not in platform:
            common_files += emit(name)
    # The library's headers that a platform file includes go before its #if, so that every
    # system has them; a system's own headers stand under its #if with its sources.
    system_files = []
    for condition, files in (("defined(_WIN32)", opts.windows), ("!defined(_WIN32)", opts.posix)):
        mine = []
        for name in map(own, files):
            if name in emitted:
                continue
            for dependency in dependencies(name):
                (mine if dependency in platform else common_files).append(dependency)
            emitted.append(name)
            mine.append(name)
        system_files.append((condition, mine))

    # A name of a source's anonymous namespace is renamed after its file, so that no two files'
    # names meet and none is one a setter might use; a name that a header holds as well might
    # be another entity of that name, and is left as it is.
    sources = [n for n in emitted if n.endswith(".cc")]
    code = {n: code_only(read(n)) for n in emitted}
    declared = {n: anonymous_names(code[n]) for n in emitted}
    in_headers = set()
    for n in emitted:
        if not n.endswith(".cc"):
            in_headers |= set(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", code[n]))
    for n in sources:
        stem = re.sub(r"[^A-Za-z0-9]", "_", os.path.splitext(os.path.basename(n))[0])
        renames[n] = {w: "checklib_%s_%s" % (stem, w) for w in declared[n] if w not in in_headers}
        declared[n] -= set(renames[n])

    def apart(a, b):
        """Whether two files are of two systems, and so never meet."""
        return a in platform and b in platform and system[a] != system[b]

    clashes = []
    for a in emitted:
        for b in emitted:
            if a >= b or apart(a, b):
                continue
            for name in sorted(declared[a] & declared[b]):
                clashes.append("%s is declared in the anonymous namespaces of both %s and %s" %
                               (name, a, b))
    for a in emitted:
        for b in sources:
            if a == b or apart(a, b):
                continue
            for name in sorted(declared[a]):
                if re.search(r"(?<![\w.>:])%s\s*\(" % name, code[b]):
                    clashes.append("%s, of the anonymous namespace of %s, is called in %s" %
                                   (name, a, b))
    if clashes:
        fail("in one header these names of different files would meet:\n  " +
             "\n  ".join(sorted(set(clashes))) + "\nrename them in the sources")

    common = []
    for name in common_files:
        common += body(name)
    systems = [(condition, [line for name in mine for line in body(name)])
               for condition, mine in system_files]

    # Every macro of the library's becomes one of its own prefix.
    text = "\n".join(common)
    for _, pieces in systems:
        text += "\n".join(pieces)
    macros = sorted({m for m in DEFINE.findall(text) if not m.startswith("CHECKLIB_")})

    def prefixed(lines):
        joined = "\n".join(lines)
        for macro in macros:
            joined = re.sub(r"\b%s\b" % macro, "CHECKLIB_" + macro, joined)
        return joined

    out = [
        "// checklib %s in one header, made by its build from its sources: do not edit." %
        opts.version,
        "//",
        "// A checker on checklib in a single source file: #include \"checklib.hpp\" in that one",
        "// file (it holds the library's code as well as its declarations) and compile it as any",
        "// program, for instance g++ -O2 -std=gnu++17 -static -o mychecker mychecker.cc. The",
        "// library is C++17 on the C library alone; everything it defines is inside namespace",
        "// checklib, and its macros all begin with CHECKLIB_.",
        "#ifndef CHECKLIB_HPP",
        "#define CHECKLIB_HPP",
        "",
        prefixed(common),
    ]
    for condition, pieces in systems:
        out += ["#if %s" % condition]
        if condition == "defined(_WIN32)":
            # windows.h would otherwise define min and max, which break std::min and std::max.
            out += ["#ifndef NOMINMAX", "#define NOMINMAX", "#define CHECKLIB_UNDEFINE_NOMINMAX",
                    "#endif"]
        out += [prefixed(pieces)]
        if condition == "defined(_WIN32)":
            out += ["#ifdef CHECKLIB_UNDEFINE_NOMINMAX", "#undef NOMINMAX",
                    "#undef CHECKLIB_UNDEFINE_NOMINMAX", "#endif"]
        out += ["#endif", ""]
    out += ["#endif  // CHECKLIB_HPP", ""]
    result = "\n".join(out)
    result = re.sub(r"\n{3,}", "\n\n", result)

    tmp = opts.output + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(result)
    os.replace(tmp, opts.output)
    if opts.depfile:
        with open(opts.depfile, "w", encoding="utf-8") as f:
            deps = [located(n) for n in emitted] + [os.path.abspath(__file__)]
            f.write("%s: %s\n" % (opts.output, " ".join(d.replace(" ", "\\ ") for d in deps)))


if __name__ == "__main__":
    main()
