# The harness's self-tests' one rule, sourced by harness_checks.sh and
# harness_atspi_e2e.sh: each case is a check run where it must fail (or pass),
# and any other outcome is a fault of the harness. `bad` ends as 1 when a case
# went the wrong way.
bad=0

# want fail|pass WHAT CMD...: CMD must fail (or pass).
want() {
  local outcome=$1 what=$2 out status
  shift 2
  out=$("$@" 2>&1) && status=0 || status=$?
  if { [ "$outcome" = fail ] && [ $status -eq 0 ]; } || { [ "$outcome" = pass ] && [ $status -ne 0 ]; }; then
    echo "FAIL: $what: wanted it to $outcome, it did not: $out"
    bad=1
  else
    echo "ok: $what ($outcome): $(tail -n 1 <<<"$out")"
  fi
}
