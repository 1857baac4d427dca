file(REMOVE_RECURSE
  "libnorta_session.a"
)
