"""The sweep of scripts/mutate: single changes at sites chosen from a seed, tried in scratch trees side by side.

See the docstring of scripts/mutate for the interface.
"""

import collections
import dataclasses
import fcntl
import hashlib
import json
import os
import random
import re
import signal
import subprocess
import sys
import threading
import time

import mutate_sites

# The labels of the tests that cover each source folder: the unit tests of the folder that mirrors it first, then those
# that draw on it (the program's other unit tests, cheap as they are, the pictures, the replay of the fuzzers' inputs,
# the journeys). The longest matching prefix decides. A label whose executable does not link any of the folder's
# sources is left out when the sweep plans its tests.
PROGRAM_UNITS = ["chart", "layout", "files", "render", "text", "shell"]


def _Program(mirror, *others):
    return [mirror] + [label for label in PROGRAM_UNITS if label != mirror] + list(others) + ["pictures", "fuzz",
                                                                                            "journeys"]


COVERAGE = {
    "src/vbm": ["vbm", "gfxlib", "rendlib", "pictures", "fuzz"],
    "src/gfxlib": ["gfxlib", "rendlib", "pictures", "fuzz"],
    "src/rendlib": ["rendlib", "pictures", "fuzz", "journeys"],
    "src/platform": ["platform", "shell", "gfxlib", "rendlib", "pictures", "journeys"],
    "src/shell": _Program("shell"),
    "src/chart": _Program("chart"),
    "src/layout": _Program("layout"),
    "src/files": _Program("files"),
    "src/render": _Program("render", "rendlib"),
    "src/text": _Program("text"),
}
OPERATORS = ["compare", "arith", "constant", "logic", "branches", "names"]
FIRST_BATCH = 1.0  # seconds of baseline cost; each batch of an executable may cost twice the one before, up to
LAST_BATCH = 32.0
MIN_TIMEOUT = 30.0
CHEAP_HEADER = 8  # a folder's header is swept when at most this many sources include it, directly or not


def Labels(folder):
    best = max((prefix for prefix in COVERAGE if folder == prefix or folder.startswith(prefix + "/")), key=len,
               default=None)
    if best is None:
        sys.exit(f"no tests are known to cover {folder}; add it to COVERAGE in scripts/mutate_sweep.py")
    return COVERAGE[best]


# The list of equivalents

@dataclasses.dataclass
class Equivalent:
    path: str
    text: str = ""
    operator: str = ""
    before: str = ""
    after: str = ""
    index: int = 0
    why: str = ""
    number: int = 0

    def Key(self):
        return (self.path, self.text, self.operator, self.before, self.after, self.index)


def ReadEquivalents(path):
    """Reads the list of changes that no input can tell apart; each block is a file's path and indented fields."""
    found = []
    if not os.path.isfile(path):
        return {}
    fields = {"line": "text", "change": "operator", "from": "before", "to": "after", "index": "index", "why": "why"}
    with open(path, encoding="utf-8") as listing:
        for number, raw in enumerate(listing, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if not line[0].isspace():
                found.append(Equivalent(line.strip(), number=number))
                continue
            if not found:
                sys.exit(f"{path}:{number}: a field before the first file")
            key, _, value = line.strip().partition(" ")
            if key not in fields:
                sys.exit(f"{path}:{number}: unknown field {key!r}")
            value = value.strip()
            setattr(found[-1], fields[key], int(value) if key == "index" else value)
    for entry in found:
        if not (entry.text and entry.operator and entry.before and entry.after and entry.why):
            sys.exit(f"{path}:{entry.number}: an equivalent needs a line, a change, from, to and why")
        if entry.operator not in OPERATORS:
            sys.exit(f"{path}:{entry.number}: no operator {entry.operator!r}; one of {', '.join(OPERATORS)}")
    return {entry.Key(): entry for entry in found}


def EquivalentBlock(site):
    lines = [site.path, f"    line   {site.text}", f"    change {site.operator}", f"    from   {site.before}",
             f"    to     {site.after}"]
    if site.index:
        lines.append(f"    index  {site.index}")
    lines.append("    why    (why no input can tell the two apart)")
    return "\n".join(lines)


# Choosing the sites

def SourceFiles(root, folder, extension=".cpp"):
    found = []
    for where, subfolders, names in os.walk(os.path.join(root, folder)):
        subfolders.sort()
        found += [os.path.relpath(os.path.join(where, name), root) for name in names if name.endswith(extension)]
    return sorted(found)


class Includes:
    """Which sources include each header, directly or through other headers, as the tree's #include lines say. A name
    is looked for beside the file that includes it and in each folder of the include path; each match counts."""

    FOLDERS = ["src", "tests", "examples", "tools", "bench", "include"]
    LINE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)

    def __init__(self, root):
        files = [path for top in self.FOLDERS for extension in (".cpp", ".h") for path in
                 SourceFiles(root, top, extension)]
        known = set(files)
        self.includers = collections.defaultdict(set)
        for path in files:
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
                for name in self.LINE.findall(file.read()):
                    for base in [os.path.dirname(path), "src", "tests", "include"]:
                        candidate = os.path.normpath(os.path.join(base, name))
                        if candidate in known:
                            self.includers[candidate].add(path)
        self.units = {}

    def Units(self, path):
        """The sources that a change to the file recompiles."""
        if path.endswith(".cpp"):
            return {path}
        if path not in self.units:
            seen, stack, units = set(), [path], set()
            while stack:
                for includer in self.includers[stack.pop()] - seen:
                    seen.add(includer)
                    (units.add if includer.endswith(".cpp") else stack.append)(includer)
            self.units[path] = units
        return self.units[path]


def SweptFiles(root, folder, includes):
    """The folder's sources, and those of its headers that few enough sources include for a change to be cheap."""
    headers = [path for path in SourceFiles(root, folder, ".h") if 0 < len(includes.Units(path)) <= CHEAP_HEADER]
    return sorted(SourceFiles(root, folder) + headers)


def Order(root, folder, seed, includes):
    """The folder's sites in the order the sweep tries them: an operator drawn at random, then one of its sites, so that
    the many constants do not crowd out the rest. The same seed and tree give the same order."""
    by_operator = collections.defaultdict(list)
    for path in SweptFiles(root, folder, includes):
        with open(os.path.join(root, path), encoding="utf-8") as file:
            for site in mutate_sites.Find(path, file.read()):
                by_operator[site.operator].append(site)
    rng = random.Random(f"{seed}:{folder}")
    pools = []
    for operator in OPERATORS:
        if by_operator[operator]:
            sites = by_operator[operator]
            rng.shuffle(sites)
            pools.append(sites)
    order = []
    while pools:
        pool = pools[rng.randrange(len(pools))]
        order.append(pool.pop())
        if not pool:
            pools.remove(pool)
    return order


# Running commands

TIMED_OUT = "time-out"


class Processes:
    """The commands running now, each in a session of its own, so that an interrupt can end them all."""

    def __init__(self):
        self.lock = threading.Lock()
        self.running = set()
        self.stopping = threading.Event()

    def Run(self, command, cwd, log, timeout=None, env=None, capture=None, cancel=None):
        """Returns the exit status; TIMED_OUT when the time ran out; None when the sweep is stopping or `cancel` is
        set, as another batch of the same change has failed."""
        if self.stopping.is_set():
            return None
        with open(log, "a", encoding="utf-8") as out:
            out.write(f"\n$ {' '.join(command)}\n")
            out.flush()
            target = open(capture, "w", encoding="utf-8") if capture else out
            ending = ""
            try:
                process = subprocess.Popen(command, cwd=cwd, stdout=target, stderr=subprocess.STDOUT, env=env,
                                           start_new_session=True)
                with self.lock:
                    self.running.add(process)
                began = time.monotonic()
                deadline = None if timeout is None else began + timeout
                try:
                    while True:
                        try:
                            status = process.wait(timeout=0.2)
                            ending = f"[status {status} after {time.monotonic() - began:.1f} s]\n"
                            return None if self.stopping.is_set() else status
                        except subprocess.TimeoutExpired:
                            if self.stopping.is_set() or (cancel is not None and cancel.is_set()):
                                self.Kill(process)
                                return None
                            if deadline is not None and time.monotonic() > deadline:
                                self.Kill(process)
                                return TIMED_OUT
                finally:
                    with self.lock:
                        self.running.discard(process)
            finally:
                if capture:
                    target.close()
                    with open(capture, encoding="utf-8", errors="replace") as captured:
                        out.write(captured.read())
                out.write(ending)

    @staticmethod
    def Kill(process):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()

    def Stop(self):
        self.stopping.set()
        with self.lock:
            running = list(self.running)
        for process in running:
            self.Kill(process)


# The tests

@dataclasses.dataclass
class Test:
    name: str
    command: list
    labels: list
    cwd: str
    env: dict
    cost: float

    @property
    def executable(self):
        return os.path.basename(self.command[0])

    @property
    def gtest(self):
        return any(argument.startswith("--gtest_filter=") for argument in self.command)


@dataclasses.dataclass
class Batch:
    tests: list
    tier: int

    @property
    def executable(self):
        return self.tests[0].executable

    @property
    def cost(self):
        return sum(test.cost for test in self.tests)

    def Timeout(self):
        return max(MIN_TIMEOUT, 3 * self.cost)

    def Patience(self):
        """The time of a second run after the first ran out of time, as the unchanged tree's run is given."""
        return max(300.0, 10 * self.cost)

    def Command(self):
        first = self.tests[0]
        if not first.gtest:
            return first.command
        names = ":".join(test.name for test in self.tests)
        return [first.command[0], f"--gtest_filter={names}", "--gtest_also_run_disabled_tests"]


def ReadCosts(root, own_only=False):
    """The tests' costs in seconds: ctest's from the last run of the real tree, overridden by those that the sweep
    measured on its own trees (build/mutate/sweep-costs.txt, in ctest's form)."""
    costs = {}
    paths = [os.path.join(root, "build", "mutate", "sweep-costs.txt")]
    if not own_only:
        paths.insert(0, os.path.join(root, "build", "test", "Testing", "Temporary", "CTestCostData.txt"))
    for path in paths:
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as data:
            for line in data:
                parts = line.split()
                if line.startswith("---"):
                    break
                if len(parts) == 3:
                    try:
                        costs[parts[0]] = float(parts[2])
                    except ValueError:
                        pass
    return costs


def ListTests(tree, costs):
    listed = subprocess.run(["ctest", "--test-dir", "build/test", "--show-only=json-v1"], cwd=tree, check=True,
                            capture_output=True, text=True).stdout
    tests = []
    for entry in json.loads(listed)["tests"]:
        if "command" not in entry:
            continue
        properties = {item["name"]: item["value"] for item in entry.get("properties", [])}
        if "PASS_REGULAR_EXPRESSION" in properties:
            continue  # judged by its output, as the floors are; none of the sweep's concern
        env = dict(os.environ)
        for assignment in properties.get("ENVIRONMENT", []):
            key, _, value = assignment.partition("=")
            env[key] = value
        tests.append(Test(entry["name"], entry["command"], properties.get("LABELS", []),
                          properties.get("WORKING_DIRECTORY", os.path.join(tree, "build", "test")), env,
                          costs.get(entry["name"], 1.0)))
    return tests


def Batches(tests, mirror):
    """Cuts the tests into batches of one executable each, cheapest first, a batch costing at most twice the one before
    it, and orders the batches by the folder's own unit tests first, then by cost."""
    by_executable = collections.defaultdict(list)
    for test in tests:
        tier = 0 if mirror in test.labels else 1
        by_executable[(test.executable, tier, test.gtest)].append(test)
    batches = []
    for (_, tier, gtest), group in by_executable.items():
        group.sort(key=lambda test: (test.cost, test.name))
        if not gtest:
            batches += [Batch([test], tier) for test in group]
            continue
        budget, current = FIRST_BATCH, []
        for test in group:
            if current and sum(t.cost for t in current) + test.cost > budget:
                batches.append(Batch(current, tier))
                budget, current = min(budget * 2, LAST_BATCH), []
            current.append(test)
        if current:
            batches.append(Batch(current, tier))
    batches.sort(key=lambda batch: (batch.tier, batch.cost, batch.tests[0].name))
    return batches


FAILED = re.compile(r"^\[ +(FAILED|CRASHED) +\] (\S+\.\S+)", re.MULTILINE)


SANITIZERS = [("ERROR: AddressSanitizer", "AddressSanitizer"), ("runtime error:", "UndefinedBehaviorSanitizer"),
              ("ERROR: LeakSanitizer", "LeakSanitizer")]


def FirstFailure(output, batch):
    """The test that failed first, as its output names it; a sanitizer ends a test before it can name itself."""
    for match in FAILED.finditer(output):
        if any(test.name == match.group(2) for test in batch.tests):
            return match.group(2)
    name = batch.tests[0].name if len(batch.tests) == 1 else f"one of {len(batch.tests)} tests of {batch.executable}"
    found = [label for mark, label in SANITIZERS if mark in output]
    return f"{name}, by {found[0]}" if found else name


def Fingerprint(root):
    """A digest of the work tree as the sweep copies it: the index, and the files that differ from it; the sweep's own
    files, which no test reads, are left out."""
    digest = hashlib.sha256()
    git = lambda *arguments: subprocess.run(["git", *arguments], cwd=root, check=True, capture_output=True).stdout
    own = lambda path: path.startswith(("scripts/mutate", "scripts/mutation"))
    for line in git("ls-files", "-s").decode().splitlines():
        if not own(line.split("\t", 1)[-1]):
            digest.update(line.encode() + b"\n")
    listed = git("ls-files", "-m", "-o", "--exclude-standard", "-z").decode().split("\0")
    for path in sorted(path for path in listed if path and not own(path)):
        digest.update(path.encode() + b"\0")
        if os.path.isfile(os.path.join(root, path)):
            with open(os.path.join(root, path), "rb") as file:
                digest.update(file.read())
    return digest.hexdigest()


# A scratch tree

class Tree:
    def __init__(self, root, number, jobs, processes, refresh):
        self.root = root
        self.path = os.path.join(root, "build", "mutate", f"sweep-{number}")
        self.number = number
        self.jobs = jobs
        self.processes = processes
        self.refresh = refresh
        self.log = os.path.join(root, "build", "mutate", f"sweep-{number}.log")
        self.output = os.path.join(root, "build", "mutate", f"sweep-{number}.out")
        self.build = os.path.join(self.path, "build", "test")
        self.inputs = {}  # executable -> the tree's source files that it is made of
        self.everything = None  # the targets of a build of all; None for all itself
        self.compile_failed = False  # whether the last build that failed did so in the compiler
        self.dirty = False  # whether the data that the program's tools make may come from a change, since restored

    def Prepare(self):
        os.makedirs(self.path, exist_ok=True)
        open(self.log, "w").close()
        self.refresh(self.path)
        if not os.path.isfile(os.path.join(self.build, "build.ninja")):
            if self.processes.Run(["cmake", "--preset", "test"], self.path, self.log) != 0:
                return False
        return True

    def Inputs(self, executable):
        if executable not in self.inputs:
            listed = subprocess.run(["ninja", "-C", self.build, "-t", "inputs", executable], capture_output=True,
                                    text=True)
            files = set()
            if listed.returncode == 0:
                for line in listed.stdout.split():
                    path = os.path.normpath(line if os.path.isabs(line) else os.path.join(self.build, line))
                    if path.startswith(self.path + os.sep):
                        files.add(os.path.relpath(path, self.path))
            self.inputs[executable] = files
        return self.inputs[executable]

    def Build(self, targets=None):
        """Builds the targets, or when None all but the test executables that the sweep does not run: the shipped data
        that the tests read (samples, artwork) is made by the program's own tools, so a change may alter it too."""
        command = ["cmake", "--build", self.build, "-j", str(self.jobs)]
        targets = self.everything if targets is None else targets
        if targets:
            command += ["--target", *sorted(targets)]
        output = f"{self.output}.build"
        status = self.processes.Run(command, self.path, self.log, capture=output)
        if status != 0 and status is not None:
            with open(output, encoding="utf-8", errors="replace") as captured:
                self.compile_failed = ": error: " in captured.read()
        return status == 0

    def Everything(self, executables):
        """Sets what a build of all means here: each folder's all but that of the tests, and the test executables."""
        listed = subprocess.run(["ninja", "-C", self.build, "-t", "query", "all"], capture_output=True, text=True)
        folders = re.findall(r"^    (\S+/all)$", listed.stdout, re.MULTILINE)
        if listed.returncode != 0 or "tests/all" not in folders:
            self.everything = None
            return
        self.everything = {folder for folder in folders if folder != "tests/all"} | set(executables)

    def Local(self, text):
        """The path or text in the terms of this tree; the tests are listed on the first."""
        first = os.path.join(self.root, "build", "mutate", "sweep-1")
        return self.path if text == first else text.replace(first + os.sep, self.path + os.sep)

    def RunBatch(self, batch, timeout, lane=0, cancel=None):
        """Returns (passed, the test that failed, timed out); passed is None when the run was cut short."""
        output = f"{self.output}.{lane}"
        test = batch.tests[0]
        command = [self.Local(argument) for argument in batch.Command()]
        env = {key: self.Local(value) for key, value in test.env.items()}
        status = self.processes.Run(command, self.Local(test.cwd), self.log, timeout=timeout, env=env, capture=output,
                                    cancel=cancel)
        if status == 0:
            return True, None, False
        if status is None:
            return None, None, False
        if status == TIMED_OUT:
            return False, batch.tests[0].name if len(batch.tests) == 1 else f"{batch.executable} batch", True
        with open(output, encoding="utf-8", errors="replace") as captured:
            return False, FirstFailure(captured.read(), batch), False


class TestRun:
    """The batches of one change, run in their order by as many lanes as join, the tree's own and those of trees that
    have nothing left to take; it stops at the first batch that fails and ends the others."""

    def __init__(self, tree, batches):
        self.tree = tree
        self.pending = list(batches)
        self.failure = None
        self.cancel = threading.Event()
        self.lock = threading.Condition()
        self.lanes = 0  # started
        self.active = 0

    def Open(self):
        with self.lock:
            return self.failure is None and bool(self.pending) and not self.cancel.is_set()

    def Join(self, lanes):
        """Starts lanes on their own threads."""
        threads = []
        with self.lock:
            for _ in range(lanes):
                threads.append(threading.Thread(target=self.Lane, args=(self.lanes,)))
                self.lanes += 1
                self.active += 1
        for thread in threads:
            thread.start()
        return threads

    def Start(self, lanes):
        if lanes <= 1 or len(self.pending) <= 1:
            with self.lock:
                self.lanes += 1
                self.active += 1
            self.Lane(0)
        else:
            self.Join(lanes)

    def Lane(self, number):
        try:
            while True:
                with self.lock:
                    if self.failure or not self.pending:
                        return
                    batch = self.pending.pop(0)
                passed, test, timed_out = self.tree.RunBatch(batch, batch.Timeout(), number, self.cancel)
                if timed_out:  # the machine's load may be all that slowed it: it runs again with the baseline's time
                    passed, test, timed_out = self.tree.RunBatch(batch, batch.Patience(), number, self.cancel)
                if passed is False:
                    with self.lock:
                        if self.failure is None:
                            self.failure = (test, timed_out)
                    self.cancel.set()
                if passed is None:
                    return
        finally:
            with self.lock:
                self.active -= 1
                self.lock.notify_all()

    def Outcome(self):
        """Waits for every lane; returns (passed, the test that failed, timed out), passed None when stopping."""
        with self.lock:
            while self.active:
                self.lock.wait(0.5)
        if self.failure:
            return False, self.failure[0], self.failure[1]
        if self.tree.processes.stopping.is_set():
            return None, None, False
        return True, None, False


# The sweep

@dataclasses.dataclass
class Result:
    site: object
    verdict: str  # killed, time-out, survived, no-build
    test: str = ""
    seconds: float = 0.0
    original: str = ""  # the file's text, for the survivors' diffs


class Folder:
    def __init__(self, name, order, count, equivalents):
        self.name = name
        self.order = order
        self.count = count
        self.equivalents = equivalents
        self.next = 0
        self.running = 0
        self.results = []
        self.skipped = []
        self.tests = []
        self.plan = []  # batches
        self.caught = collections.Counter()  # the changes that each test caught
        self.executables = set()

    def Compiled(self):
        return sum(result.verdict != "no-build" for result in self.results)

    def Take(self):
        while self.next < len(self.order) and self.Compiled() + self.running < self.count:
            site = self.order[self.next]
            self.next += 1
            if site.Key() in self.equivalents:
                self.skipped.append(site)
                continue
            self.running += 1
            return site
        return None

    def Finished(self):
        return self.running == 0 and (self.Compiled() >= self.count or self.next >= len(self.order))


class Sweep:
    def __init__(self, root, arguments, refresh):
        self.root = root
        self.arguments = arguments
        self.processes = Processes()
        self.trees = [Tree(root, k + 1, arguments.jobs, self.processes, refresh) for k in range(arguments.trees)]
        self.lock = threading.Condition()
        equivalents = ReadEquivalents(os.path.join(root, "scripts", "mutation-equivalents"))
        self.folders = []
        self.includes = Includes(root)
        for name in arguments.sweep:
            name = os.path.normpath(name)
            if not os.path.isdir(os.path.join(root, name)):
                sys.exit(f"no folder {name}")
            Labels(name)
            self.folders.append(Folder(name, Order(root, name, arguments.seed, self.includes), arguments.count,
                                       equivalents))
        self.started = time.monotonic()
        self.workers = []
        self.runs = []  # the test runs that other trees may join

    def Say(self, text):
        with self.lock:
            print(text, flush=True)

    # Planning, on the first tree

    def Plan(self, tree):
        """Chooses each folder's tests: those of its labels whose executables link one of its sources."""
        wanted = set()
        for folder in self.folders:
            sources = set(SourceFiles(self.root, folder.name))
            for label in Labels(folder.name):
                executable = f"{label}_tests"
                if tree.Inputs(executable) & sources:
                    folder.executables.add(executable)
            wanted |= folder.executables
        return wanted

    def Prepare(self):
        """Copies and builds every tree (the first build of a tree is a full one), then runs the folders' tests once on
        the first, unchanged, to check that they pass and to time them."""
        first = self.trees[0]
        self.fingerprint = Fingerprint(self.root)
        self.Say(f"Preparing {len(self.trees)} scratch tree(s) under build/mutate; the commands' output goes to "
                 f"build/mutate/sweep-K.log")
        if not first.Prepare():
            sys.exit("the unchanged tree does not configure; see build/mutate/sweep-1.log")
        targets = self.Plan(first)
        for folder in self.folders:
            if not folder.executables:
                sys.exit(f"no test executable of {', '.join(Labels(folder.name))} links a source of {folder.name}")
        failures = []

        def Ready(tree):
            if not (tree is first or tree.Prepare()):
                failures.append(tree.number)
                return
            tree.Everything(targets)
            if not tree.Build():
                failures.append(tree.number)

        threads = [threading.Thread(target=Ready, args=(tree,)) for tree in self.trees]
        for thread in threads:
            thread.start()
        Wait(threads)
        if self.processes.stopping.is_set():
            raise KeyboardInterrupt
        if failures:
            sys.exit(f"the unchanged tree does not build in build/mutate/sweep-{failures[0]}; see its log")

        tests = ListTests(first.path, ReadCosts(self.root))
        for folder in self.folders:
            labels = set(Labels(folder.name))
            folder.tests = [test for test in tests
                            if test.executable in folder.executables and labels & set(test.labels)]
        self.Baseline(tests)

    def Baseline(self, tests):
        """Runs every test of the folders once on the unchanged trees, each tree running -j batches side by side."""
        union = {test.name: test for folder in self.folders for test in folder.tests}
        record = os.path.join(self.root, "build", "mutate", "sweep-baseline.json")
        known = {}
        if os.path.isfile(record):
            with open(record, encoding="utf-8") as file:
                known = json.load(file)
        if known.get("tree") == self.fingerprint and set(union) <= set(known["passed"]) | set(known["failed"]):
            self.Say("The unchanged tree is as it was when its tests last ran (build/mutate/sweep-baseline.json); "
                     "they are not run again")
            self.Planned(union, set(known["failed"]) & set(union), {})
            return
        batches = Batches(list(union.values()), None)
        batches.sort(key=lambda batch: -batch.cost)  # the longest first, so that the lanes end together
        estimate = sum(batch.cost for batch in batches)
        lanes = [(tree, lane) for tree in self.trees for lane in range(self.arguments.jobs)]
        self.Say(f"Running the {len(union)} tests of the unchanged tree in {len(batches)} batches, {len(lanes)} at "
                 f"once (about {estimate / len(lanes):.0f} s)")
        failed, measured = set(), {}
        lock = threading.Lock()

        def Lane(tree, lane):
            while not self.processes.stopping.is_set():
                with lock:
                    if not batches:
                        return
                    batch = batches.pop(0)
                started = time.monotonic()
                passed = tree.RunBatch(batch, max(300.0, 10 * batch.cost), lane)[0]
                seconds = time.monotonic() - started
                if passed is None:
                    return
                if passed:
                    scale = seconds / batch.cost if batch.cost > 0 else 1.0
                    with lock:
                        for single in batch.tests:
                            measured[single.name] = single.cost * scale
                    continue
                for single in batch.tests:  # which of the batch fail on their own
                    started = time.monotonic()
                    alone = tree.RunBatch(Batch([single], batch.tier), max(300.0, 10 * single.cost), lane)[0]
                    with lock:
                        if alone is False:
                            failed.add(single.name)
                        elif alone:
                            measured[single.name] = time.monotonic() - started

        threads = [threading.Thread(target=Lane, args=lane) for lane in lanes]
        for thread in threads:
            thread.start()
        Wait(threads)
        if self.processes.stopping.is_set():
            raise KeyboardInterrupt
        with open(record, "w", encoding="utf-8") as file:
            json.dump({"tree": self.fingerprint, "passed": sorted(set(union) - failed), "failed": sorted(failed)}, file)
        self.Planned(union, failed, measured)

    def Planned(self, union, failed, measured):
        """Plans each folder's batches from the tests that pass unchanged, at their measured costs."""
        if failed:
            self.Say("These tests fail on the unchanged tree:\n  " + "\n  ".join(sorted(failed)))
            if not self.arguments.keep_going:
                sys.exit("mend them first, or leave them out with --keep-going")
        for test in union.values():
            test.cost = measured.get(test.name, test.cost)
        for folder in self.folders:
            folder.plan = Batches([test for test in folder.tests if test.name not in failed], Labels(folder.name)[0])
        path = os.path.join(self.root, "build", "mutate", "sweep-costs.txt")
        known = ReadCosts(self.root, own_only=True)
        known.update(measured)
        with open(path, "w", encoding="utf-8") as out:
            for name, cost in sorted(known.items()):
                out.write(f"{name} 1 {cost:.4f}\n")
        self.Say(f"The unchanged tree passes ({time.monotonic() - self.started:.0f} s so far)")

    # Trying the changes

    def Next(self):
        with self.lock:
            while not self.processes.stopping.is_set():
                for folder in self.folders:
                    site = folder.Take()
                    if site:
                        return folder, site
                if all(folder.Finished() for folder in self.folders):
                    return None
                for run in self.runs:
                    if run.Open():
                        return None, run
                self.lock.wait(1.0)
            return None

    def Work(self, tree):
        while True:
            taken = self.Next()
            if taken is None:
                return
            folder, site = taken
            if folder is None:  # nothing left to take: lend the tree's lanes to another's survivor
                for thread in site.Join(self.arguments.jobs):
                    thread.join()
                continue
            result = self.Try(tree, folder, site)
            with self.lock:
                folder.running -= 1
                if result is not None:
                    folder.results.append(result)
                    folder.caught[result.test] += result.verdict == "killed"
                    line = (f"{result.verdict:9} {site.path}:{site.line}  {site.Change()}"
                            f"{'  by ' + result.test if result.test else ''}  ({result.seconds:.0f} s)")
                    print(line, flush=True)
                self.lock.notify_all()

    def Try(self, tree, folder, site):
        started = time.monotonic()
        target = os.path.join(tree.path, site.path)
        with open(target, encoding="utf-8") as file:
            original = file.read()
        changed = site.Apply(original)
        try:
            with open(target, "w", encoding="utf-8") as file:
                file.write(changed)
            units = self.includes.Units(site.path)
            executables = {executable for executable in folder.executables if units & tree.Inputs(executable)}
            if not executables:
                return Result(site, "survived", "no test links the file", time.monotonic() - started, original)
            # The first executable to run (the folder's own unit tests, as a rule) is linked alone and its batches run
            # one at a time, so that a change that they catch costs one link and seconds; the build that compiles the
            # change tells whether it builds. Then all is built, the data that the program's tools make included, and
            # the rest run side by side; once the file is restored, all is built again, so that the next change's unit
            # tests do not read this one's data.
            batches = [batch for batch in folder.plan if batch.executable in executables]
            with self.lock:  # the batches that caught more of the folder's changes so far go first, stably
                caught = dict(folder.caught)
            batches.sort(key=lambda batch: -max(caught.get(test.name, 0) for test in batch.tests))
            if not batches:
                return Result(site, "survived", "no test of the file is left", time.monotonic() - started, original)
            first = batches[0].executable
            stages = [({first}, [batch for batch in batches if batch.executable == first], 1),
                      (None, [batch for batch in batches if batch.executable != first], self.arguments.jobs)]
            for stage, (targets, planned, lanes) in enumerate(stages):
                if not planned:
                    continue
                tree.dirty = tree.dirty or targets is None
                if not tree.Build(targets):
                    if self.processes.stopping.is_set():
                        return None
                    if stage == 0 or tree.compile_failed:
                        return Result(site, "no-build", "", time.monotonic() - started, original)
                    # It compiled, so a tool that makes the shipped data failed with it.
                    return Result(site, "killed", "the build of the shipped data", time.monotonic() - started)
                run = TestRun(tree, planned)
                if lanes > 1:
                    with self.lock:
                        self.runs.append(run)
                        self.lock.notify_all()
                try:
                    run.Start(lanes)
                    passed, test, timed_out = run.Outcome()
                finally:
                    with self.lock:
                        if run in self.runs:
                            self.runs.remove(run)
                if passed is None:
                    return None
                if not passed:
                    return Result(site, "time-out" if timed_out else "killed", test, time.monotonic() - started)
            return Result(site, "survived", "", time.monotonic() - started, original)
        finally:
            with open(target, "w", encoding="utf-8") as file:
                file.write(original)
            if tree.dirty and tree.Build():
                tree.dirty = False

    def Run(self):
        try:
            self.Prepare()
            for folder in self.folders:
                runs = sum(batch.cost for batch in folder.plan)
                self.Say(f"{folder.name}: {len(folder.order)} sites; tests in {len(folder.plan)} batches "
                         f"of {', '.join(sorted(folder.executables))} (all of them about {runs:.0f} s)")
            self.workers = [threading.Thread(target=self.Work, args=(tree,)) for tree in self.trees]
            for thread in self.workers:
                thread.start()
            Wait(self.workers)
        except KeyboardInterrupt:
            self.processes.Stop()
            for thread in self.workers:
                thread.join()  # each restores the file that it changed
            print("\nInterrupted; the trees are restored. What was tried so far:", flush=True)
            self.Report()
            return 130
        if self.processes.stopping.is_set():
            return 130
        return self.Report()

    def Report(self):
        survivors = 0
        # A change that still runs out of time when given the baseline's time is counted apart: it hangs a test,
        # which the suite's own time limits catch, but what it would have printed is not known.
        print(f"\n{'folder':32} {'killed':>7} {'hung':>5} {'survived':>9} {'no-build':>9} {'equivalent':>11} "
              f"{'s/change':>9}")
        for folder in self.folders:
            counts = collections.Counter(result.verdict for result in folder.results)
            tried = [result for result in folder.results if result.verdict != "no-build"]
            per_change = sum(result.seconds for result in folder.results) / max(1, len(folder.results))
            print(f"{folder.name:32} {counts['killed']:7} {counts['time-out']:5} {counts['survived']:9} "
                  f"{counts['no-build']:9} {len(folder.skipped):11} {per_change:9.0f}")
            if len(tried) < folder.count and not self.processes.stopping.is_set():
                print(f"  (the folder has only {len(tried)} changes that build and are not listed as equivalent)")
            survivors += counts["survived"]
            self.WriteSurvivors(folder)
        print(f"\n{time.monotonic() - self.started:.0f} s in all")
        return 0 if survivors == 0 else 1

    def WriteSurvivors(self, folder):
        path = os.path.join(self.root, "build", "mutate", f"survivors-{folder.name.replace('/', '-')}.txt")
        left = [result for result in folder.results if result.verdict == "survived"]
        with open(path, "w", encoding="utf-8") as out:
            out.write(f"# The changes in {folder.name} that no test caught (seed {self.arguments.seed}). For each, "
                      f"write a test that tells\n# the two apart, or, when no input can, add its block to "
                      f"scripts/mutation-equivalents with the reason.\n")
            for result in sorted(left, key=lambda result: (result.site.path, result.site.start)):
                site = result.site
                note = f"  ({result.test})" if result.test else ""
                out.write(f"\n{site.path}:{site.line}: {site.Change()}{note}\n{Diff(site, result.original)}\n\n"
                          f"{EquivalentBlock(site)}\n")
        if left:
            print(f"  the survivors are in {os.path.relpath(path, self.root)}")


def Diff(site, original):
    """The lines that the change touches, as they were and as they are changed."""
    changed = site.Apply(original)
    first = original.rfind("\n", 0, site.start) + 1
    last_original = original.find("\n", site.end)
    last_changed = changed.find("\n", site.start + len(site.put))
    old = original[first:len(original) if last_original < 0 else last_original].split("\n")
    new = changed[first:len(changed) if last_changed < 0 else last_changed].split("\n")
    return "\n".join([f"-{line}" for line in old] + [f"+{line}" for line in new])


def Wait(threads):
    """Joins the threads in a way that lets Ctrl-C through."""
    for thread in threads:
        while thread.is_alive():
            thread.join(0.2)


def Main(root, arguments, refresh):
    for name in arguments.sweep:
        if os.path.isabs(name):
            sys.exit("give the folders relative to the tree, as src/vbm")
    # An interrupt or a plain kill stops the sweep and prints what was tried, even when it was started in the
    # background by a shell that ignores interrupts.
    def Interrupt(number, frame):
        raise KeyboardInterrupt

    signal.signal(signal.SIGINT, Interrupt)
    signal.signal(signal.SIGTERM, Interrupt)
    os.makedirs(os.path.join(root, "build", "mutate"), exist_ok=True)
    with open(os.path.join(root, "build", "mutate", "sweep.lock"), "w") as lock:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            sys.exit("another sweep is running in this tree; its scratch trees are in use")
        return Sweep(root, arguments, refresh).Run()
