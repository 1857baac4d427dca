# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for session_tests_autogen.
