# Empty custom commands generated dependencies file for platform_db_tests_autogen.
# This may be replaced when dependencies are built.
