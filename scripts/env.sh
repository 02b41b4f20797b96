# Shared settings of the build scripts (sourced, not run).
REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths below the checkout are hashed relative to it, so a clone in another
# folder (CI) reuses what an earlier build put in the cache.
export CCACHE_BASEDIR="$REPO_ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
# SAMTRAK_JOBS limits the parallel jobs (several builds sharing one machine).
JOBS="${SAMTRAK_JOBS:-$(nproc 2>/dev/null || echo 2)}"
