# Empty dependencies file for norta_db.
# This may be replaced when dependencies are built.
