#!/usr/bin/env python3
"""Checks the sites that the sweep of scripts/mutate finds on a few lines of C++."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mutate_sites  # noqa: E402
import mutate_sweep  # noqa: E402


def Changes(source, operator=None):
    return [(site.before, site.after) for site in mutate_sites.Find("a.cpp", source)
            if operator is None or site.operator == operator]


def Applied(source, operator):
    return [site.Apply(source) for site in mutate_sites.Find("a.cpp", source) if site.operator == operator]


class Operators(unittest.TestCase):
    def test_each_operator_gives_its_rewrites(self):
        cases = [
            ("compare", "bool f(int a, int b) { return a < b; }", [("<", "<="), ("<", ">")]),
            ("compare", "bool f(int a, int b) { return a >= b; }", [(">=", ">"), (">=", "<=")]),
            ("compare", "bool f(int a, int b) { return a == b; }", [("==", "!=")]),
            ("compare", "bool f(int a, int b) { return a != b; }", [("!=", "==")]),
            ("compare", "std::vector<int> v; auto p = static_cast<int>(q); s << x >> y; p->m; a <=> b;", []),
            ("arith", "int f(int a, int b) { return a + b - 1; }", [("+", "-"), ("-", "+")]),
            ("arith", "void f(int a) { a += 1; ++a; a++; int b = -a; }", []),
            ("logic", "bool f(bool a, bool b) { return a && b || a; }", [("&&", "||"), ("||", "&&")]),
            ("logic", "void f(T&& a) {}", []),
            ("logic", "bool f(bool a, bool b, bool c) { return g(a && b, c && a) || c; }",
             [("&&", "||"), ("&&", "||"), ("||", "&&")]),
            ("constant", "int f() { return 7 + 0x1F + 0; }", [("7", "8"), ("7", "6"), ("0x1F", "0x20"),
                                                             ("0x1F", "0x1E"), ("0", "1")]),
            ("constant", "double f() { return 0.5 * 2.0f; }", [("0.5", "1.5"), ("2.0", "3.0"), ("2.0", "1.0")]),
            ("constant", "int32_t x1 = a.b2;", []),
        ]
        for operator, source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(sorted(Changes(source, operator)), sorted(expected))

    def test_a_turned_logical_operator_among_others_is_bracketed_as_the_build_wants(self):
        source = "bool f(bool a, bool b, bool c) { return a && b && (c || a); }"
        self.assertEqual(Applied(source, "logic"), ["bool f(bool a, bool b, bool c) { return a || (b && (c || a)); }",
                                                    "bool f(bool a, bool b, bool c) { return (a && b) || (c || a); }",
                                                    "bool f(bool a, bool b, bool c) { return a && b && (c && a); }"])
        chain = "bool f(bool a, bool b, bool c, bool d) {\n    return a || b ||\n           c || d;\n}\n"
        self.assertIn("bool f(bool a, bool b, bool c, bool d) {\n    return a || (b && c) || d;\n}\n",
                      Applied(chain, "logic"))

    def test_branches_are_exchanged(self):
        source = "int f(int a) {\n    if (a > 0) {\n        return 1;\n    } else {\n        return 2;\n    }\n}\n"
        self.assertIn("if (!(a > 0)) {", Applied(source, "branches")[0])
        alone = "void f(int a) {\n    if (a > 0) {\n        g();\n    }\n    h();\n}\n"
        self.assertEqual(Applied(alone, "branches"), [])
        init = "void f() {\n    if (int a = g(); a > 0) h(); else k();\n}\n"
        self.assertEqual(Changes(init, "branches"), [("a > 0", "!(a > 0)")])
        self.assertEqual(Applied("int f(bool c) { return c ? g(1, 2) : h; }", "branches"),
                         ["int f(bool c) { return c ? h : g(1, 2); }"])
        nested = "int f(bool c, bool d) { return c ? 1 : d ? 2 : 3; }"
        self.assertIn("int f(bool c, bool d) { return c ? d ? 2 : 3 : 1; }", Applied(nested, "branches"))

    def test_names_change_to_their_pair_in_the_same_function(self):
        source = ("int f(P p) { return p.x + p.y; }\n"
                  "int g(P p) { return p.x * 2; }\n"
                  "int h(R r) { return r.width() - r.height; }\n")
        self.assertEqual([(site.line, site.before, site.after) for site in mutate_sites.Find("a.cpp", source)
                          if site.operator == "names"], [(1, "x", "y"), (1, "y", "x")])
        bounds = "void f(R r) { use(r.left, r.top, r.right, r.bottom, start, end, cx, cy); }"
        self.assertEqual(sorted(Changes(bounds, "names")),
                         sorted([("left", "top"), ("top", "left"), ("right", "bottom"), ("bottom", "right"),
                                 ("start", "end"), ("end", "start"), ("cx", "cy"), ("cy", "cx")]))
        self.assertEqual(Changes("void f(V v) { g(v.end(), start); }", "names"), [])
        self.assertEqual(Changes("struct P { int x; int y; };", "names"), [])


class Skipped(unittest.TestCase):
    def test_comments_strings_and_directives_hold_no_site(self):
        source = ("#include <a-1>\n"
                  "#define K (1 + 2)\n"
                  "// a < b + 1\n"
                  "/* x && y\n   z || 3 */\n"
                  "const char* s = \"a < b + 1 ? x : y\";\n"
                  "const char* r = R\"(a < b)\";\n"
                  "char c = '+';\n"
                  "static_assert(sizeof(int) == 4,\n"
                  "              \"four\");\n")
        self.assertEqual(Changes(source), [])

    def test_sites_are_named_the_same_after_a_move(self):
        source = "int f(int a) {\n    return a + 1;\n}\nint g(int a) {\n    return a + 1;\n}\n"
        moved = "\n\n" + source
        keys = [site.Key() for site in mutate_sites.Find("a.cpp", source)]
        self.assertEqual(keys, [site.Key() for site in mutate_sites.Find("a.cpp", moved)])
        self.assertEqual(len(set(keys)), len(keys))


class Equivalents(unittest.TestCase):
    def test_a_survivors_block_once_filled_in_names_its_site(self):
        source = "int f(int a) {\n    return a + 1;\n}\nint g(int a) {\n    return a + 1;\n}\n"
        sites = [site for site in mutate_sites.Find("src/a.cpp", source) if site.operator == "arith"]
        self.assertEqual(len(sites), 2)
        block = mutate_sweep.EquivalentBlock(sites[1]).replace("(why no input can tell the two apart)", "a reason")
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as listing:
            listing.write("# a comment\n\n" + block + "\n")
        try:
            listed = mutate_sweep.ReadEquivalents(listing.name)
        finally:
            os.remove(listing.name)
        self.assertEqual(list(listed), [sites[1].Key()])


class Headers(unittest.TestCase):
    def test_a_header_recompiles_the_sources_that_include_it_through_others(self):
        with tempfile.TemporaryDirectory() as root:
            files = {"src/lib/a.h": "", "src/lib/b.h": '#include "lib/a.h"\n', "src/lib/c.h": "",
                     "src/lib/one.cpp": '#include "b.h"\n', "tests/lib/two.cpp": '#include "lib/b.h"\n',
                     "src/other/three.cpp": '#include "lib/c.h"\n'}
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as file:
                    file.write(text)
            includes = mutate_sweep.Includes(root)
            self.assertEqual(includes.Units("src/lib/a.h"), {"src/lib/one.cpp", "tests/lib/two.cpp"})
            self.assertEqual(includes.Units("src/lib/one.cpp"), {"src/lib/one.cpp"})
            self.assertEqual(includes.Units("src/lib/c.h"), {"src/other/three.cpp"})


if __name__ == "__main__":
    unittest.main()
