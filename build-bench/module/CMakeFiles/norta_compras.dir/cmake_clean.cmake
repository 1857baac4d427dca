file(REMOVE_RECURSE
  "../host/libnorta_compras.pdb"
  "../host/libnorta_compras.so"
  "CMakeFiles/norta_compras_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/norta_compras_autogen.dir/ParseCache.txt"
  "norta_compras_autogen"
  "CMakeFiles/norta_compras.dir/Exports.cpp.o"
  "CMakeFiles/norta_compras.dir/Exports.cpp.o.d"
  "CMakeFiles/norta_compras.dir/norta_compras_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/norta_compras.dir/norta_compras_autogen/mocs_compilation.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/norta_compras.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
