# Empty compiler generated dependencies file for norta_session_ui.
# This may be replaced when dependencies are built.
