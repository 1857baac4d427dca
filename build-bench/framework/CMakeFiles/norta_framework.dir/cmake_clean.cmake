file(REMOVE_RECURSE
  "CMakeFiles/norta_framework_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/norta_framework_autogen.dir/ParseCache.txt"
  "norta_framework_autogen"
  "CMakeFiles/norta_framework.dir/C_PesquisaGlobal.cpp.o"
  "CMakeFiles/norta_framework.dir/C_PesquisaGlobal.cpp.o.d"
  "CMakeFiles/norta_framework.dir/C_PesquisaGlobal2.cpp.o"
  "CMakeFiles/norta_framework.dir/C_PesquisaGlobal2.cpp.o.d"
  "CMakeFiles/norta_framework.dir/C_PesquisaGlobal5.cpp.o"
  "CMakeFiles/norta_framework.dir/C_PesquisaGlobal5.cpp.o.d"
  "CMakeFiles/norta_framework.dir/C_PesquisaGlobal5Report.cpp.o"
  "CMakeFiles/norta_framework.dir/C_PesquisaGlobal5Report.cpp.o.d"
  "CMakeFiles/norta_framework.dir/norta_framework_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/norta_framework.dir/norta_framework_autogen/mocs_compilation.cpp.o.d"
  "libnorta_framework.a"
  "libnorta_framework.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/norta_framework.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
