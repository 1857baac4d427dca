file(REMOVE_RECURSE
  "CMakeFiles/norta_session_ui_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/norta_session_ui_autogen.dir/ParseCache.txt"
  "norta_session_ui_autogen"
  "CMakeFiles/norta_session_ui.dir/U_Erro.cpp.o"
  "CMakeFiles/norta_session_ui.dir/U_Erro.cpp.o.d"
  "CMakeFiles/norta_session_ui.dir/norta_session_ui_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/norta_session_ui.dir/norta_session_ui_autogen/mocs_compilation.cpp.o.d"
  "libnorta_session_ui.a"
  "libnorta_session_ui.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/norta_session_ui.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
