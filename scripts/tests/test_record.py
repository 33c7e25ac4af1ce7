# The cases of bench/record.py: appending a benchmark's rows, the README's table made from the
# latest rows, and the check failing where the README and the results differ.
import io
import sys
import tempfile
import unittest
from contextlib import redirect_stderr
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench"))
import record  # noqa: E402

OUTPUT = """BM_Start/50   12 ms
section start / the 50 loads alone                           1.92 (target at most 1.1)
{"benchmark": "GridBench", "row": "start / loads", "ratio": 1.9234, "target": "at most 1.1", "commit": "abc1234", "date": "2026-12-21", "cores": 15, "load": 1.5}
{"benchmark": "GridBench", "row": "tiny | piped", "ratio": 0.001234, "target": "at most 0.01", "commit": "abc1234", "date": "2026-12-21", "cores": 15, "load": -1}
{"context": "a JSON line of another tool"}
{
"""

README = """# Project

## Performance

<!-- benchmark-table:begin -->
old table
<!-- benchmark-table:end -->

After the table.
"""


class RecordTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        self.results = self.root / "bench" / "results"
        self.readme = self.root / "README.md"
        self.readme.write_text(README, encoding="utf-8")

    def tearDown(self):
        self.folder.cleanup()

    def record(self, text, note=""):
        return record.append_runs(record.parse_rows(io.StringIO(text)), self.results, note)

    def check(self):
        return record.check_readme(self.readme, self.results)

    def test_appending_keeps_the_older_runs_and_makes_a_missing_file(self):
        self.record(OUTPUT, note="first\nrun")
        self.record(OUTPUT.replace("1.9234", "1.5"))
        runs = record.read_results(self.results / "GridBench.md")
        self.assertEqual([r["ratio"] for r in runs], ["1.92", "0.001234", "1.50", "0.001234"])
        self.assertEqual(runs[0], {"date": "2026-12-21", "commit": "abc1234", "machine": "15 cores", "load": "1.50",
                                   "row": "start / loads", "ratio": "1.92", "target": "at most 1.1",
                                   "note": "first run"})
        self.assertEqual(runs[1]["row"], "tiny \\| piped")
        self.assertEqual(runs[1]["load"], "unknown")
        self.assertEqual([r["ratio"] for r in record.latest_rows(self.results / "GridBench.md")], ["1.50", "0.001234"])

    def test_the_readme_table_is_rewritten_between_the_markers_and_then_passes_the_check(self):
        self.record(OUTPUT)
        (self.results / "README.md").write_text("not a results file\n", encoding="utf-8")
        record.rewrite_readme(self.readme, self.results)
        text = self.readme.read_text(encoding="utf-8")
        self.assertNotIn("old table", text)
        self.assertTrue(text.endswith("<!-- benchmark-table:end -->\n\nAfter the table.\n"))
        self.assertIn("| [`GridBench`](bench/results/GridBench.md) | start / loads | 1.92 | at most 1.1 |",
                      text)
        self.assertEqual(self.check(), [])
        # Rewriting again changes nothing.
        record.rewrite_readme(self.readme, self.results)
        self.assertEqual(self.readme.read_text(encoding="utf-8"), text)

    def test_note_lines_are_not_shown(self):
        path = self.results / "NoteBench.md"
        self.results.mkdir(parents=True)
        path.write_text(record.new_results_text("NoteBench") +
                        "| 2026-12-20 | unknown | 15 cores | unknown | — | — | — | what was tried |\n", encoding="utf-8")
        self.assertEqual(record.latest_rows(path), [])
        record.rewrite_readme(self.readme, self.results)
        self.assertNotIn("NoteBench", self.readme.read_text(encoding="utf-8"))

    def test_the_check_fails_where_the_readme_and_the_results_differ(self):
        self.record(OUTPUT)
        record.rewrite_readme(self.readme, self.results)
        table = self.readme.read_text(encoding="utf-8")
        cases = [
            ("a newer run", lambda: self.record(OUTPUT.replace("1.9234", "1.4")), "the latest run of GridBench.md 1.40"),
            ("a changed figure", lambda: self.readme.write_text(table.replace("| 1.92 |", "| 1.10 |"), encoding="utf-8"),
             "the README says 1.10"),
            ("a missing results file",
             lambda: self.readme.write_text(table.replace("(bench/results/GridBench.md)", "(bench/results/Gone.md)"),
                                            encoding="utf-8"), "no results file"),
            ("a row left out", lambda: self.readme.write_text(
                "\n".join(l for l in table.split("\n") if "tiny" not in l), encoding="utf-8"),
             "is missing from the README's table"),
        ]
        for what, change, message in cases:
            with self.subTest(what):
                self.readme.write_text(table, encoding="utf-8")
                if (self.results / "GridBench.md").exists():
                    (self.results / "GridBench.md").unlink()
                self.record(OUTPUT)
                change()
                problems = self.check()
                self.assertTrue(any(message in p for p in problems), problems)
                with redirect_stderr(io.StringIO()):
                    self.assertEqual(record.main(["--check", "--readme-file", str(self.readme),
                                                  "--results", str(self.results)]), 1)

    def test_a_readme_without_markers_fails(self):
        self.readme.write_text("# Project\n", encoding="utf-8")
        with self.assertRaises(SystemExit):
            self.check()

    def test_emit_gives_a_row_that_records(self):
        line = record.emit("http_bench", '"/Info" / bare server', "0.59", "at least 0.5", "2.5")
        self.record(line + "\n")
        runs = record.read_results(self.results / "http_bench.md")
        self.assertEqual((runs[0]["row"], runs[0]["ratio"], runs[0]["load"]), ('"/Info" / bare server', "0.59", "2.50"))


if __name__ == "__main__":
    unittest.main()
