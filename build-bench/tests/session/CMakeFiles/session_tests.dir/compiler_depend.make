# Empty compiler generated dependencies file for session_tests.
# This may be replaced when dependencies are built.
