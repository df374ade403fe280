# SPDX-License-Identifier: MIT
# Google Benchmark JSON (medians of repetitions) -> a Markdown table of the
# list sorts (list_sort/KEYS/NODES/ORDER/SIDE/N): milliseconds of each side,
# then std::list::sort / zu_mergesort (above 1: zu is faster), zu_mergesort
# / one walk of the list, and the list merge zu_mergesort had before /
# zu_mergesort (above 1: zu is faster than before). Where a benchmark ran in
# several programs, its time is the geometric mean of its medians.
def milliseconds:
  .real_time * ({"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[.time_unit]);
def geomean: map(log) | add / length | exp;
def shown:
  if . == null then ""
  elif . >= 100 then (. | round | tostring)
  elif . >= 10 then ((. * 10 | round) / 10 | tostring)
  elif . >= 1 then ((. * 100 | round) / 100 | tostring)
  else ((. * 1000 | round) / 1000 | tostring) end;
def ratio($a; $b): if $a == null or $b == null then null else (($a / $b) * 100 | round) / 100 end;
def nodes_name: (log10 | round) as $k | if . >= 1000 and pow(10; $k) == . then "10^\($k)" else tostring end;

[ .benchmarks[]
  | select(.aggregate_name == "median")
  | (.run_name | capture("^list_sort/(?<keys>[^/]+)/(?<nodes>[^/]+)/(?<order>[^/]+)/(?<side>[^/]+)/(?<n>[0-9]+)"))
    + {ms: milliseconds} ]
| group_by([.keys, .nodes, .order, (.n | tonumber)])
| sort_by(.[0] as $f | [($f.keys != "ints"), ($f.nodes != "sequential"),
                         (["random", "sorted", "reversed", "equal"] | index($f.order)), ($f.n | tonumber)])
| map(reduce .[] as $x ({keys: .[0].keys, nodes: .[0].nodes, order: .[0].order, n: (.[0].n | tonumber)};
        .[$x.side] += [$x.ms])
      | with_entries(if (.value | type) == "array" then .value |= geomean else . end))
| "| keys | nodes | order | n | zu | before | forward_list | list | stable_sort | walk | list/zu | zu/walk | before/zu |",
  "|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|",
  (.[] | "| \(.keys) | \(.nodes) | \(.order) | \(.n | nodes_name) | \(.zu | shown) | \(.before | shown) | \(.forward_list | shown) | \(.list | shown) | \(.stable_sort | shown) | \(.walk | shown) | \(ratio(.list; .zu) | shown) | \(ratio(.zu; .walk) | shown) | \(ratio(.before; .zu) | shown) |")
