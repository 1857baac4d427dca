# Empty dependencies file for norta_bench_support.
# This may be replaced when dependencies are built.
