#!/usr/bin/env bash
# The benchmark smoke run (.ci/bench-smoke) over stand-in benchmark programs:
# it passes only when every program exits 0 and reports every benchmark
# without an error. A benchmark that stops with an error still exits 0, so
# only its report tells.
#   bench_smoke_test.sh <source-folder> <scratch-folder>
set -u
source_dir=$1
scratch=$2
smoke="$source_dir/.ci/bench-smoke"
failures=0

# A stand-in benchmark program that writes `report` (JSON) where
# --benchmark_out says and exits with `status`.
stand_in() {
  local folder=$1 name=$2 status=$3 report=$4
  mkdir -p "$folder/bench"
  cat > "$folder/bench/$name" << EOF
#!/usr/bin/env bash
for argument in "\$@"; do
  case "\$argument" in --benchmark_out=*) out=\${argument#--benchmark_out=} ;; esac
done
[ -n '$report' ] && printf '%s\n' '$report' > "\$out"
exit $status
EOF
  chmod +x "$folder/bench/$name"
}

clean='{"benchmarks": [{"name": "BM_Fine", "iterations": 10, "real_time": 1.0}]}'
broken='{"benchmarks": [{"name": "BM_Fine", "iterations": 10}, {"name": "BM_Read", "iterations": 0, "error_occurred": true, "error_message": "read failed"}]}'
empty='{"benchmarks": []}'

# case | programs (name:status:report) | expected exit | text the output must hold
cases=(
  "all clean|a_bench:0:clean b_bench:0:clean|0|benchmarks: all ran"
  "one benchmark stopped with an error|a_bench:0:clean b_bench:0:broken|1|b_bench: BM_Read stopped with an error: read failed"
  "a program failed|a_bench:0:clean b_bench:1:clean|1|b_bench failed"
  "a program wrote no report|a_bench:0:none|1|no readable report"
  "a program ran no benchmark|a_bench:0:empty|1|a_bench ran no benchmark"
  "no benchmark programs at all||1|no benchmark programs"
)
for row in "${cases[@]}"; do
  IFS='|' read -r label programs expected text <<< "$row"
  folder=$(mktemp -d "$scratch/bench-smoke.XXXXXX")
  mkdir -p "$folder/bench"
  for program in $programs; do
    IFS=':' read -r name status kind <<< "$program"
    case $kind in
      clean) report=$clean ;;
      broken) report=$broken ;;
      empty) report=$empty ;;
      *) report= ;;
    esac
    stand_in "$folder" "$name" "$status" "$report"
  done
  output=$(bash "$smoke" "$folder" 2>&1)
  status=$?
  [ "$status" -ne 0 ] && status=1
  if [ "$status" -ne "$expected" ] || ! grep -qF -- "$text" <<< "$output"; then
    echo "FAILED: $label: exit $status (expected $expected), output:"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok: $label"
  fi
  rm -rf "$folder"
done
[ "$failures" -eq 0 ]
