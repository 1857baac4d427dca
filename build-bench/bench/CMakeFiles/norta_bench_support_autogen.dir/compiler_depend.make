# Empty custom commands generated dependencies file for norta_bench_support_autogen.
# This may be replaced when dependencies are built.
