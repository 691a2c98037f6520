"""The sites of single changes in C++ source, for the sweep of scripts/mutate.

A site is one change to one place: a comparison turned or loosened, a binary + for - and back, a numeric constant one
off, && for || and back, a condition's two branches exchanged (an if's condition negated when it has an else, or the
two operands of ?: swapped), and one name for its pair where the pair is used in the same function. Comments, string
and character literals, preprocessor lines and static_assert statements hold no site.

The finder leans on the code being clang-formatted: a binary operator has a space on each side, a template's angle
brackets have none, so `a < b` is a comparison and `std::vector<int>` is not.
"""

import bisect
import dataclasses
import decimal
import re

COMPARISONS = {"<": ["<=", ">"], "<=": ["<", ">="], ">": [">=", "<"], ">=": [">", "<="], "==": ["!="], "!=": ["=="]}
PAIRS = {"x": "y", "cx": "cy", "left": "top", "right": "bottom", "start": "end", "width": "height"}
PAIRS.update({pair: name for name, pair in list(PAIRS.items())})


@dataclasses.dataclass(frozen=True)
class Site:
    path: str  # as given, normally relative to the tree
    line: int  # 1-based, of the site's first character
    text: str  # the original line, stripped
    operator: str  # compare, arith, constant, logic, branches or names
    before: str
    after: str
    index: int  # among the sites of the file with the same text, operator, before and after, in file order
    start: int  # the span of the file's text that the change replaces
    end: int
    put: str  # what replaces it

    def Key(self):
        return (self.path, self.text, self.operator, self.before, self.after, self.index)

    def Change(self):
        return f"{self.operator} {self.before} -> {self.after}"

    def Apply(self, source):
        return source[:self.start] + self.put + source[self.end:]


def Mask(source):
    """Returns the source with comments, the insides of string and character literals, preprocessor lines and
    static_assert statements blanked to spaces; newlines and every other offset stay as they were."""
    out = list(source)
    i, n = 0, len(source)

    def Blank(begin, end):
        for k in range(begin, end):
            if out[k] != "\n":
                out[k] = " "

    at_line_start = True
    while i < n:
        c = source[i]
        if c == "\n":
            at_line_start = True
            i += 1
            continue
        if at_line_start and c == "#":
            end = i
            while end < n and source[end] != "\n":
                end = end + 2 if source[end] == "\\" and end + 1 < n else end + 1
            Blank(i, end)
            i = end
            continue
        if not c.isspace():
            at_line_start = False
        if source.startswith("//", i):
            end = source.find("\n", i)
            end = n if end < 0 else end
            Blank(i, end)
            i = end
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = n if end < 0 else end + 2
            Blank(i, end)
            i = end
        elif c == "R" and source.startswith('R"', i) and (i == 0 or not _Word(source[i - 1])):
            open_paren = source.find("(", i + 2)
            delimiter = source[i + 2:open_paren]
            end = source.find(")" + delimiter + '"', open_paren)
            end = n if end < 0 else end + len(delimiter) + 2
            Blank(i + 1, end - 1)
            i = end
        elif c in "\"'":
            if c == "'" and i > 0 and source[i - 1].isalnum() and i + 1 < n and source[i + 1].isalnum():
                i += 1  # a digit separator
                continue
            end = i + 1
            while end < n and source[end] != c and source[end] != "\n":
                end += 2 if source[end] == "\\" else 1
            Blank(i + 1, min(end, n))
            i = end + 1
        else:
            i += 1
    masked = "".join(out)
    for match in re.finditer(r"\bstatic_assert\b", masked):
        end = _Skip(masked, match.end(), ";")
        Blank(match.start(), end)
    return "".join(out)


def _Word(c):
    return c.isalnum() or c == "_"


def _Walk(masked, i, step, opens, closes, stop):
    """Walks from offset i by `step` (1 forward, -1 backward) and returns the first offset, at the depth of offset i,
    that holds a bracket of `closes` (closing that depth in the walk's direction) or for which stop(offset) is true;
    or where the text ends (len(masked) forward, -1 backward). A bracket of `opens` goes one deeper."""
    depth = 0
    while 0 <= i < len(masked):
        c = masked[i]
        if c in opens:
            depth += 1
        elif c in closes:
            if depth == 0:
                return i
            depth -= 1
        elif depth == 0 and stop(i):
            return i
        i += step
    return i


def _Skip(masked, i, stops):
    """The offset of the first character of `stops` at the bracket depth of offset i, or where that depth ends."""
    return _Walk(masked, i, 1, "([{", ")]}", lambda j: masked[j] in stops)


def _TernaryEnd(masked, i, stops):
    """Where an operand of ?: that starts at offset i ends: at its own colon (passing over the colons of the ?: nested
    in it), at a character of `stops`, or where its bracket depth ends."""
    nested = 0

    def Stop(j):
        nonlocal nested
        c = masked[j]
        if c in stops:
            return True
        if c == "?":
            nested += 1
        elif c == ":" and masked[j - 1] != ":" and masked[j + 1:j + 2] != ":":
            if nested == 0:
                return True
            nested -= 1
        return False

    return _Walk(masked, i, 1, "([{", ")]}", Stop)


def _Match(masked, i):
    """The offset just past the bracket that closes the one at offset i."""
    depth = 0
    while i < len(masked):
        if masked[i] in "([{":
            depth += 1
        elif masked[i] in ")]}":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def _Functions(masked):
    """The spans of the outermost brace blocks that are neither a namespace nor a type's body: functions, for the
    most part, with the members' bodies of a class among them."""
    spans, stack = [], []
    last_break = 0
    for i, c in enumerate(masked):
        if c == "{":
            head = masked[last_break:i]
            if re.search(r"\bnamespace\b|\bextern\s+\"", head):
                kind = "scope"
            elif re.search(r"\b(class|struct|union|enum)\b", head) and "(" not in head and "=" not in head:
                kind = "scope"
            else:
                kind = "code"
            outermost = kind == "code" and all(entry[1] == "scope" for entry in stack)
            stack.append((i, kind, outermost))
            last_break = i + 1
        elif c == "}":
            if stack:
                begin, _, outermost = stack.pop()
                if outermost:
                    spans.append((begin, i + 1))
            last_break = i + 1
        elif c == ";":
            last_break = i + 1
    return sorted(spans)


def Find(path, source):
    """Every site of the file, in the order of the file."""
    masked = Mask(source)
    line_starts = [0] + [m.end() for m in re.finditer("\n", source)]
    raw = []  # (start, end, operator, before, after, put)

    for m in re.finditer(r"(?<=\s)(<=|>=|==|!=|<|>)(?=\s)", masked):
        for after in COMPARISONS[m.group(1)]:
            raw.append((m.start(), m.end(), "compare", m.group(1), after, after))
    for m in re.finditer(r"(?<=\s)([+-])(?=\s)", masked):
        after = "-" if m.group(1) == "+" else "+"
        raw.append((m.start(), m.end(), "arith", m.group(1), after, after))
    for m in re.finditer(r"(?<=\s)(&&|\|\|)(?=\s)", masked):
        after = "||" if m.group(1) == "&&" else "&&"
        raw.append(_Logic(source, masked, m, after))
    for m in re.finditer(r"(?<![\w.'])(0[xX][0-9a-fA-F']+|\d[\d']*(?:\.\d*)?(?:[eE][+-]?\d+)?)([uUlLfF]*)(?![\w.'])",
                         masked):
        for after in _OneOff(m.group(1)):
            raw.append((m.start(1), m.end(1), "constant", m.group(1), after, after))
    raw += _Branches(source, masked)
    raw += _Names(masked)

    sites, seen = [], {}
    for start, end, operator, before, after, put in sorted(raw, key=lambda r: (r[0], r[2], r[4])):
        line = bisect.bisect_right(line_starts, start)
        text = _LineText(source, line_starts, line)
        key = (text, operator, before, after)
        index = seen.get(key, 0)
        seen[key] = index + 1
        sites.append(Site(path, line, text, operator, before, after, index, start, end, put))
    return sites


def _LineText(source, line_starts, line):
    begin = line_starts[line - 1]
    end = source.find("\n", begin)
    return source[begin:len(source) if end < 0 else end].strip()


def _Logic(source, masked, match, after):
    """Turns one && or ||. When it stands among others of its old kind, the &&s of the expression that it then mixes
    with || are put in brackets, as the build refuses them bare (-Wlogical-op-parentheses); the meaning is the same."""
    plain = (match.start(), match.end(), "logic", match.group(1), after, after)
    def Stop(i):
        return masked[i] in ";,{}?" or (masked[i] == ":" and masked[i - 1] != ":" and masked[i + 1:i + 2] != ":")

    begin = _Walk(masked, match.start() - 1, -1, ")]", "([", Stop) + 1
    head = list(re.finditer(r"\breturn\b|(?<![=!<>])=(?!=)", _Flatten(masked[begin:match.start()])))
    if head:
        begin += head[-1].end()
    end = _Walk(masked, match.end(), 1, "([", ")]", Stop)
    operators = [m for m in re.finditer(r"(?<=\s)(&&|\|\|)(?=\s)", _Flatten(masked[begin:end]))]
    if sum(m.group(1) == match.group(1) for m in operators) < 2:
        return plain
    # The terms between the operators, and the operators as they become.
    kinds = [after if begin + m.start() == match.start() else m.group(1) for m in operators]
    edges = [begin] + [e for m in operators for e in (begin + m.start(), begin + m.end())] + [end]
    terms = [source[edges[2 * k]:edges[2 * k + 1]].strip() for k in range(len(operators) + 1)]
    out, k = [], 0
    while k < len(terms):
        run = k
        while run < len(kinds) and kinds[run] == "&&":
            run += 1
        group = " && ".join(terms[k:run + 1])
        out.append(f"({group})" if run > k else group)
        k = run + 1
    text = source[begin:end]
    lead, trail = len(text) - len(text.lstrip()), len(text) - len(text.rstrip())
    return (begin + lead, end - trail, "logic", match.group(1), after, " || ".join(out))


def _Flatten(text):
    """The text with what is inside brackets blanked."""
    out, depth = [], 0
    for c in text:
        if c in ")]}":
            depth -= 1
        out.append(c if depth == 0 else " ")
        if c in "([{":
            depth += 1
    return "".join(out)


def _OneOff(literal):
    digits = literal.replace("'", "")
    if digits[:2].lower() == "0x":
        value = int(digits, 16)
        upper = digits[2:] != digits[2:].lower()
        width = len(digits) - 2
        spell = lambda v: digits[:2] + format(v, f"0{width}{'X' if upper else 'x'}")
        return [spell(v) for v in (value + 1, value - 1) if v >= 0]
    is_float = any(c in digits for c in ".eE")
    if not is_float:
        if len(digits) > 1 and digits[0] == "0":
            return []  # octal, too rare to be worth a rule
        value = int(digits)
        return [str(v) for v in (value + 1, value - 1) if v >= 0]
    value = decimal.Decimal(digits.rstrip(".") if digits.endswith(".") else digits)
    results = []
    for v in (value + 1, value - 1):
        if v < 0:
            continue
        text = format(v, "f")
        if "." not in text:
            text += ".0"
        results.append(text)
    return results


def _Branches(source, masked):
    found = []
    for m in re.finditer(r"\bif\b", masked):
        i = m.end()
        constexpr = re.match(r"\s*constexpr\b", masked[i:])
        if constexpr:
            i += constexpr.end()
        while i < len(masked) and masked[i].isspace():
            i += 1
        if i >= len(masked) or masked[i] != "(":
            continue
        close = _Match(masked, i)
        begin, end = i + 1, close - 1
        initialiser = _Skip(masked, begin, ";")
        if initialiser < end:
            begin = initialiser + 1
        condition = masked[begin:end]
        if re.search(r"(?<![=!<>])=(?!=)", condition) or ":" in condition.replace("::", ""):
            continue  # a declaration in the condition
        j = close
        while j < len(masked) and masked[j].isspace():
            j += 1
        if j < len(masked) and masked[j] == "{":
            j = _Match(masked, j)
        else:
            j = _Skip(masked, j, ";") + 1
        if not re.match(r"\s*else\b", masked[j:]):
            continue
        text = source[begin:end]
        lead = len(text) - len(text.lstrip())
        core = text.strip()
        before = " ".join(core.split())
        found.append((begin + lead, begin + lead + len(core), "branches", before, f"!({before})", f"!({core})"))
    for m in re.finditer(r"(?<=\s)\?(?=\s)", masked):
        first = m.end()
        colon = _TernaryEnd(masked, first, ";")
        if colon >= len(masked) or masked[colon] != ":":
            continue
        second_end = _TernaryEnd(masked, colon + 1, ";,")
        a_text, b_text = source[first:colon], source[colon + 1:second_end]
        a_start = first + len(a_text) - len(a_text.lstrip())
        a_end = first + len(a_text.rstrip())
        b_start = colon + 1 + len(b_text) - len(b_text.lstrip())
        b_end = colon + 1 + len(b_text.rstrip())
        a, b = source[a_start:a_end], source[b_start:b_end]
        if not a or not b:
            continue
        put = b + source[a_end:b_start] + a
        flat = lambda s: " ".join(s.split())
        found.append((a_start, b_end, "branches", flat(f"{a} : {b}"), flat(f"{b} : {a}"), put))
    return found


def _Names(masked):
    functions = _Functions(masked)
    starts = [begin for begin, _ in functions]
    uses = {}  # (function, name, form) -> offsets
    for m in re.finditer(r"(?<![\w])(" + "|".join(sorted(PAIRS, key=len, reverse=True)) + r")(?![\w])", masked):
        where = bisect.bisect_right(starts, m.start()) - 1
        if where < 0 or m.start() >= functions[where][1]:
            continue  # not in a function: a declaration
        before = masked[:m.start()].rstrip()
        if before.endswith(".") or before.endswith("->"):
            prefix = "member"
        elif before.endswith("::"):
            prefix = "qualified"
        else:
            prefix = "plain"
        call = masked[m.end():].lstrip().startswith("(")
        uses.setdefault((where, m.group(1), prefix, call), []).append(m)
    found = []
    for (where, name, prefix, call), matches in uses.items():
        pair = PAIRS[name]
        if (where, pair, prefix, call) not in uses:
            continue
        for m in matches:
            found.append((m.start(), m.end(), "names", name, pair, pair))
    return found
