file(REMOVE_RECURSE
  "CMakeFiles/norta_purchasing_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/norta_purchasing_autogen.dir/ParseCache.txt"
  "norta_purchasing_autogen"
  "CMakeFiles/norta_purchasing.dir/U_CotacaoCompra.cpp.o"
  "CMakeFiles/norta_purchasing.dir/U_CotacaoCompra.cpp.o.d"
  "CMakeFiles/norta_purchasing.dir/norta_purchasing_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/norta_purchasing.dir/norta_purchasing_autogen/mocs_compilation.cpp.o.d"
  "libnorta_purchasing.a"
  "libnorta_purchasing.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/norta_purchasing.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
