file(REMOVE_RECURSE
  "CMakeFiles/norta_module_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/norta_module_autogen.dir/ParseCache.txt"
  "norta_module_autogen"
  "CMakeFiles/norta_module.dir/Modulo.cpp.o"
  "CMakeFiles/norta_module.dir/Modulo.cpp.o.d"
  "CMakeFiles/norta_module.dir/norta_module_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/norta_module.dir/norta_module_autogen/mocs_compilation.cpp.o.d"
  "libnorta_module.a"
  "libnorta_module.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/norta_module.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
