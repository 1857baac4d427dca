file(REMOVE_RECURSE
  "CMakeFiles/norta_session_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/norta_session_autogen.dir/ParseCache.txt"
  "norta_session_autogen"
  "CMakeFiles/norta_session.dir/Globais.cpp.o"
  "CMakeFiles/norta_session.dir/Globais.cpp.o.d"
  "CMakeFiles/norta_session.dir/U_Datamodule_Library.cpp.o"
  "CMakeFiles/norta_session.dir/U_Datamodule_Library.cpp.o.d"
  "CMakeFiles/norta_session.dir/U_NORTA.cpp.o"
  "CMakeFiles/norta_session.dir/U_NORTA.cpp.o.d"
  "CMakeFiles/norta_session.dir/norta_session_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/norta_session.dir/norta_session_autogen/mocs_compilation.cpp.o.d"
  "libnorta_session.a"
  "libnorta_session.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/norta_session.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
