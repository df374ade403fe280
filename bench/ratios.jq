# SPDX-License-Identifier: MIT
# Google Benchmark JSON (medians of repetitions) -> Markdown tables of
# throughput ratios zu / reference (glibc, libbsd or std::forward_list), one
# row per routine and one column per size. Above 1.00 zu is faster. A row
# whose reference is not glibc names its reference after the routine. Where a
# benchmark ran in several programs, each side's time is the geometric mean
# of its medians.
def nanoseconds:
  .real_time * ({"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit]);
def size_name:
  if . >= 1048576 then "\(. / 1048576) MiB"
  elif . >= 1024 then "\(. / 1024) KiB"
  else "\(.) B" end;
def two_decimals:
  (. * 100 | round) as $h
  | "\($h / 100 | floor).\(($h % 100) | tostring | if length < 2 then "0" + . else . end)";
def geomean: map(log) | add / length | exp;
def first_appearance: reduce .[] as $x ([]; if index([$x]) then . else . + [$x] end);

# Rows keep the order the benchmarks were registered in, whatever order
# they ran in (random interleaving shuffles the runs).
[ .benchmarks[]
  | select(.aggregate_name == "median")
  | (.run_name | capture("^(?<routine>[^/]+)/(?<side>[^/]+)/(?<size>[0-9]+)$")
               | .size |= tonumber)
    + {time: nanoseconds, family: .family_index} ]
| sort_by(.family)
  as $runs
| ($runs | map(.routine) | first_appearance) as $routines
| [ $routines[] as $r
    | { routine: $r,
        label: ($runs | map(select(.routine == $r and .side != "zu") | .side) | first
                | {"glibc": "", "libbsd": " (libbsd)", "std": " (std::forward_list)"}[.] // " (\(.))"
                | $r + .),
        sizes: ($runs | map(select(.routine == $r) | .size) | unique),
        ratio: (reduce ($runs[] | select(.routine == $r)) as $x ({};
                 .[$x.size | tostring][if $x.side == "zu" then "zu" else "other" end] += [$x.time])) } ]
| reduce .[] as $row ({text: "", sizes: null};
    (if $row.sizes != .sizes then
       .text += "\n| routine | "
         + ($row.sizes | map(if $row.routine == "mergesort" then "\(.) nodes" else size_name end)
            | join(" | ")) + " |\n|---|" + ($row.sizes | map("---:") | join("|")) + "|\n"
       | .sizes = $row.sizes
     else . end)
    | .text += "| \($row.label) | "
        + ($row.sizes
           | map($row.ratio[tostring] as $p
                 | if $p.zu and $p.other then ($p.other | geomean) / ($p.zu | geomean) | two_decimals
                   else "" end)
           | join(" | ")) + " |\n")
| .text
