file(REMOVE_RECURSE
  "libnorta_db.a"
)
