# Empty compiler generated dependencies file for bench_db.
# This may be replaced when dependencies are built.
