# SPDX-License-Identifier: MIT
# The short rows' lines of every process (jq -s; each line marked with the
# program it came from) -> a Markdown table, one row per routine, case set
# and mode:
#   zu ns, glibc ns  medians over the processes of each side's ns per call
#   ratio            glibc time / zu time (above 1 zu is faster): geometric
#                    mean over the processes of their ratios, the lowest and
#                    the highest tenth left out
#   ±2se             twice the standard error of that trimmed mean (from the
#                    winsorized deviation), in percent
#   placements       min–max over the programs of their processes' geometric
#                    mean: how far a relink alone moves the row
# A row whose reference is not glibc names it after the routine.
def decimals($d):
  (. * pow(10; $d) | round) as $whole
  | ($whole | fabs | tostring) as $digits
  | (if ($digits | length) <= $d then ("0" * ($d + 1 - ($digits | length))) + $digits
     else $digits end) as $padded
  | (if $whole < 0 then "-" else "" end)
    + ($padded[0:($padded | length) - $d]) + (if $d > 0 then "." + $padded[-$d:] else "" end);
def mean: add / length;
def median: sort | if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end;
def geomean: map(log) | mean | exp;
def stdev: mean as $m | if length > 1 then (map(. - $m | . * .) | add) / (length - 1) | sqrt else 0 end;
def first_appearance: reduce .[] as $x ([]; if index([$x]) then . else . + [$x] end);

# [ratios] -> {mean, two_se}: the trimmed geometric mean, ±2se in percent.
def trimmed:
  (map(log) | sort) as $logs
  | ($logs | length) as $n
  | ($n / 10 | floor) as $k
  | $logs[$k:$n - $k] as $kept
  | ([range($k) | $logs[$k]] + $kept + [range($k) | $logs[$n - 1 - $k]]) as $winsorized
  | (($winsorized | stdev) / (($kept | length) / $n) / ($n | sqrt)) as $se
  | {mean: ($kept | mean | exp), two_se: (100 * ((2 * $se | exp) - 1))};

[ .[] | select(.routine) ] as $cells
| ($cells | map(.routine) | first_appearance) as $routines
| {"mixed": 0, "16at0": 1, "16mix": 2} as $set_order
| ($cells | map(.program) | unique | length) as $programs
| ($cells
   | group_by([.routine, .mode, .set])
   | sort_by(.[0] as $c | [($routines | index($c.routine)), ($c.mode != "lat"), $set_order[$c.set]])
   | map(.[0] as $first
         | (map(.ratio) | trimmed) as $t
         | (group_by(.program) | map(map(.ratio) | geomean)) as $placed
         | "| \($first.routine)\(if $first.reference == "glibc" then "" else " (\($first.reference))" end)"
           + " | \($first.set) | \($first.mode)"
           + " | \(map(.zu_ns) | median | decimals(2)) | \(map(.other_ns) | median | decimals(2))"
           + " | \($t.mean | decimals(3)) | \($t.two_se | decimals(1))%"
           + " | \($placed | min | decimals(2))–\($placed | max | decimals(2)) |")) as $lines
| "\($programs) placements × \(($cells | length) / ($cells | group_by([.routine, .mode, .set]) | length) / $programs) processes each; ratio = glibc time / zu time, above 1 zu is faster\n\n"
  + "| routine | set | mode | zu ns | glibc ns | ratio | ±2se | placements |\n"
  + "|---|---|---|---:|---:|---:|---:|---|\n"
  + ($lines | join("\n"))
