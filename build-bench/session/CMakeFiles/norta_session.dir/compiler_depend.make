# Empty compiler generated dependencies file for norta_session.
# This may be replaced when dependencies are built.
