file(REMOVE_RECURSE
  "CMakeFiles/norta_bench_support_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/norta_bench_support_autogen.dir/ParseCache.txt"
  "norta_bench_support_autogen"
  "CMakeFiles/norta_bench_support.dir/BenchSupport.cpp.o"
  "CMakeFiles/norta_bench_support.dir/BenchSupport.cpp.o.d"
  "CMakeFiles/norta_bench_support.dir/norta_bench_support_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/norta_bench_support.dir/norta_bench_support_autogen/mocs_compilation.cpp.o.d"
  "libnorta_bench_support.a"
  "libnorta_bench_support.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/norta_bench_support.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
