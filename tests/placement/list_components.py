#!/usr/bin/env python3
"""Writes the list of the game's component classes as a C++ source.

Reads every header and source under the source folder, finds each class that derives, directly or through
other classes, from engine::Component, and lists those outside the engine folder with their qualified
name (as the compiler's type information spells it, template arguments left out), their type name and
their bases among the listed classes. The build runs it whenever a file of the source folder changes, so
a new component class joins the list with no step of its own.

usage: list_components.py SOURCE_FOLDER OUTPUT_FILE
"""
import os
import re
import sys

ENGINE = "engine"
ROOT_CLASS = "engine::Component"


def blank_comments_and_literals(text):
    """The text with comments, and the contents of string and character literals, replaced by spaces.

    Line breaks and offsets stay where they were, so a position in the result is one in the text."""
    out = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_at = text.find("(", i + 2)
            delimiter = text[i + 2 : open_at]
            j = text.find(")" + delimiter + '"', open_at)
            j = n if j < 0 else j + len(delimiter) + 2
        elif text[i] in "\"'" and not (text[i] == "'" and i > 0 and text[i - 1].isalnum()):
            # A quote after a digit or letter is a digit separator (1'000), not a literal.
            quote, j = text[i], i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(quote + re.sub(r"[^\n]", " ", text[i + 1 : j]) + (quote if j < n else ""))
            i = j + 1
            continue
        else:
            out.append(text[i])
            i += 1
            continue
        out.append(re.sub(r"[^\n]", " ", text[i:j]))
        i = j
    return "".join(out)


NAMESPACE = re.compile(r"(?:^|\s)(?:inline\s+)?namespace\s*([\w:]*)\s*$")
CLASS = re.compile(
    r"(?<![\w])(enum\s+)?(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?(?::(?!:)([^{};]*))?$", re.S
)
TYPE_NAME = re.compile(r'kTypeName\s*=\s*"([^"]*)"')


def split_bases(text):
    """Base names as written, without access, virtual or template arguments."""
    parts, depth, current = [], 0, ""
    for ch in text:
        depth += ch == "<"
        depth -= ch == ">"
        if ch == "," and depth == 0:
            parts.append(current)
            current = ""
        elif depth == 0 and ch != ">":
            current += ch
    parts.append(current)
    bases = []
    for part in parts:
        name = re.sub(r"\b(public|protected|private|virtual)\b", "", part).strip()
        name = re.sub(r"\s+", "", name)
        if re.fullmatch(r"(::)?[\w:]+", name):
            bases.append(name.lstrip(":"))
    return bases


def scan(text, relative):
    """The classes of one file, each with its qualified name, scope, bases as written and own text."""
    masked = blank_comments_and_literals(text)
    classes = []
    stack = []  # per open brace: the names it adds to the scope, and the class it opens (or None)
    boundary = 0  # where the declaration in front of the next brace begins
    for i, ch in enumerate(masked):
        if ch == "{":
            head = masked[boundary:i]
            scope = [name for names, _ in stack for name in names]
            m = NAMESPACE.search(head)
            c = CLASS.search(head)
            if m:
                names = [n for n in m.group(1).split("::") if n] if m.group(1) else ["(anonymous namespace)"]
                stack.append((names, None))
            elif c and not c.group(1) and not re.search(r"[=(,]\s*$", head[: c.start()]):
                record = {
                    "name": "::".join(scope + [c.group(2)]),
                    "scope": scope,
                    "bases": split_bases(c.group(3) or ""),
                    "file": relative,
                    "own": [],
                }
                classes.append(record)
                stack.append(([c.group(2)], record))
            else:
                stack.append(([], None))
            boundary = i + 1
            continue
        if ch == "}":
            if stack:
                stack.pop()
            boundary = i + 1
            continue
        if ch == ";":
            boundary = i + 1
        if stack and stack[-1][1] is not None:
            # Text of the innermost open class itself, not of a function body or nested class in it.
            stack[-1][1]["own"].append(i)
    for record in classes:
        own = "".join(text[i] for i in record.pop("own"))
        m = TYPE_NAME.search(own)
        record["type_name"] = m.group(1) if m else None
    return classes


def main():
    source, output = sys.argv[1], sys.argv[2]
    classes = []
    for folder, dirs, files in os.walk(source):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    classes += scan(f.read(), os.path.relpath(path, source).replace(os.sep, "/"))

    by_name = {}
    for record in classes:
        by_name.setdefault(record["name"], record)

    def resolve(base, scope):
        # As the compiler looks a name up: from the innermost enclosing scope outward; else the one class
        # of that name anywhere (a name brought in by a using declaration).
        for k in range(len(scope), -1, -1):
            candidate = "::".join(scope[:k] + [base])
            if candidate in by_name or candidate == ROOT_CLASS:
                return candidate
        tail = base.split("::")[-1]
        matches = [n for n in by_name if n.split("::")[-1] == tail]
        return matches[0] if len(matches) == 1 else None

    for record in classes:
        record["resolved"] = [r for r in (resolve(b, record["scope"]) for b in record["bases"]) if r]

    components = {ROOT_CLASS}
    changed = True
    while changed:
        changed = False
        for record in classes:
            if record["name"] not in components and any(b in components for b in record["resolved"]):
                components.add(record["name"])
                changed = True

    listed = {}
    for record in classes:
        if record["name"] in components and not record["file"].startswith(ENGINE + "/"):
            listed.setdefault(record["name"], record)

    lines = [
        "// Generated by list_components.py from the source folder; do not edit.",
        '#include "ComponentRegistry.h"',
        "",
        "namespace placement {",
        "",
        "std::span<const ComponentClass> ComponentClasses() {",
        "    static const ComponentClass classes[] = {",
    ]
    for name in sorted(listed):
        record = listed[name]
        bases = ",".join(b for b in record["resolved"] if b in listed)
        lines.append('        {{"{}", "{}", "{}", "{}"}},'.format(name, record["type_name"] or "", record["file"], bases))
    lines += ["    };", "    return classes;", "}", "", "}  // namespace placement", ""]
    content = "\n".join(lines)
    # An unchanged list leaves the file alone, so that nothing is compiled again.
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == content:
                return
    except OSError:
        pass
    with open(output, "w", encoding="utf-8") as f:
        f.write(content)


if __name__ == "__main__":
    main()
