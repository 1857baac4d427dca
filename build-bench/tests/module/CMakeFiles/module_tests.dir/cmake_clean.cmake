file(REMOVE_RECURSE
  "CMakeFiles/module_tests_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/module_tests_autogen.dir/ParseCache.txt"
  "module_tests_autogen"
  "CMakeFiles/module_tests.dir/HostTest.cpp.o"
  "CMakeFiles/module_tests.dir/HostTest.cpp.o.d"
  "CMakeFiles/module_tests.dir/ModuloTest.cpp.o"
  "CMakeFiles/module_tests.dir/ModuloTest.cpp.o.d"
  "CMakeFiles/module_tests.dir/module_tests_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/module_tests.dir/module_tests_autogen/mocs_compilation.cpp.o.d"
  "module_tests"
  "module_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/module_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
