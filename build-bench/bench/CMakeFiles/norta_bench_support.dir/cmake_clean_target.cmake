file(REMOVE_RECURSE
  "libnorta_bench_support.a"
)
