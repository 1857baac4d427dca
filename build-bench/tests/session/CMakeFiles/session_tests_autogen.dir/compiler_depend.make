# Empty custom commands generated dependencies file for session_tests_autogen.
# This may be replaced when dependencies are built.
